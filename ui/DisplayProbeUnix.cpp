#include "DisplayProbe.h"

#include <QByteArray>
#include <QFileInfo>
#include <QtGlobal>

#include <fcntl.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>
#include <xcb/xcb.h>

#include <cstdlib>
#include <cstring>
#include <utility>

#include "CommandLine.h"

namespace {

// The X server that answered, kept until Qt has its own connection: an X
// server that sees its last client leave resets, and a connection made
// meanwhile fails.
xcb_connection_t* xServer = nullptr;

// xcb_connect, with what libxcb writes to stderr itself (a refusing
// server's reason) put into said: the program's one line carries it.
xcb_connection_t* ConnectToX(const QByteArray& display, QByteArray& said)
{
    int reason[2] = {-1, -1};
    const int savedStderr = ::pipe2(reason, O_CLOEXEC | O_NONBLOCK) == 0 ? ::dup(STDERR_FILENO) : -1;
    if (savedStderr >= 0)
        ::dup2(reason[1], STDERR_FILENO);
    xcb_connection_t* connection = xcb_connect(display.constData(), nullptr);
    if (savedStderr >= 0) {
        ::dup2(savedStderr, STDERR_FILENO);
        ::close(savedStderr);
        char buffer[512];
        const ssize_t size = ::read(reason[0], buffer, sizeof buffer);
        said = QByteArray(buffer, size > 0 ? qsizetype(size) : 0).simplified();
    }
    for (const int end : reason) {
        if (end >= 0)
            ::close(end);
    }
    return connection;
}

// Why the X server Qt's xcb plugin would use ("-display", else DISPLAY)
// cannot be opened; empty when it lets the program in.
QString XProblem(int argc, char** argv)
{
    QByteArray display = QtOptionValue(argc, argv, "display");
    if (display.isEmpty())
        display = qgetenv("DISPLAY");
    if (display.isEmpty())
        return QStringLiteral("cannot open an X display: DISPLAY is not set");
    QByteArray said;
    xcb_connection_t* connection = ConnectToX(display, said);
    const bool opened = xcb_connection_has_error(connection) == 0;
    if (opened)
        std::swap(connection, xServer);
    xcb_disconnect(connection);
    if (opened)
        return {};
    const QString problem = QStringLiteral("cannot open the X display ") + Quoted(QString::fromLocal8Bit(display));
    return said.isEmpty() ? problem : problem + QStringLiteral(": ") + QString::fromLocal8Bit(said);
}

// Why the socket libwayland would connect to cannot be reached: WAYLAND_DISPLAY
// (wayland-0 when unset), a path of its own or else in XDG_RUNTIME_DIR. An
// inherited WAYLAND_SOCKET is taken as it is.
QString WaylandProblem()
{
    if (!qEnvironmentVariableIsEmpty("WAYLAND_SOCKET"))
        return {};
    const char* variable = std::getenv("WAYLAND_DISPLAY");
    const QByteArray name = variable != nullptr ? QByteArray(variable) : QByteArray("wayland-0");
    const QString problem = QStringLiteral("cannot open the Wayland display ") + Quoted(QString::fromLocal8Bit(name));
    QByteArray path = name;
    if (!name.startsWith('/')) {
        const QByteArray runtime = qgetenv("XDG_RUNTIME_DIR");
        if (!runtime.startsWith('/'))
            return problem + QStringLiteral(": XDG_RUNTIME_DIR is not set");
        path = runtime + '/' + name;
    }
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    if (path.size() >= qsizetype(sizeof address.sun_path))
        return problem;
    std::memcpy(address.sun_path, path.constData(), size_t(path.size()));
    const int socket = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    const bool reached =
        socket >= 0 && ::connect(socket, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0;
    if (socket >= 0)
        ::close(socket);
    return reached ? QString() : problem;
}

} // namespace

QString ProgramFolder()
{
    return QFileInfo(QStringLiteral("/proc/self/exe")).canonicalPath();
}

QString PlatformPluginFile(const QString& key)
{
    return QStringLiteral("libq") + key + QStringLiteral(".so");
}

std::optional<QStringList> OfferedPlatforms(int argc, char** argv)
{
    // X11 first: there the window can be put where it belongs.
    QStringList offered;
    if (QtOptionValue(argc, argv, "display") != nullptr || !qEnvironmentVariableIsEmpty("DISPLAY"))
        offered << QStringLiteral("xcb");
    if (!qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY") || !qEnvironmentVariableIsEmpty("WAYLAND_SOCKET"))
        offered << QStringLiteral("wayland");
    return offered;
}

QString DisplayProblem(const QString& key, int argc, char** argv)
{
    if (key == QLatin1String("xcb"))
        return XProblem(argc, argv);
    if (key.startsWith(QLatin1String("wayland")))
        return WaylandProblem();
    return {};
}

void CloseDisplayProbe()
{
    xcb_disconnect(std::exchange(xServer, nullptr));
}
