#include "DisplayProbe.h"

#include <QByteArray>
#include <QFileInfo>
#include <QtGlobal>

#include <fcntl.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>
#include <xcb/xcb.h>

#include <chrono>
#include <condition_variable>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <mutex>
#include <system_error>
#include <thread>
#include <utility>

#include "CommandLine.h"

namespace {

// The texts, in English; ui/i18n/hesap-makinesi_tr.ts holds them in Turkish.
constexpr const char* kNoDisplayVariable = QT_TRANSLATE_NOOP("StartUp", "cannot open an X display: DISPLAY is not set");
// %1 is the display's name, quoted; %2 what libxcb said, or the seconds
// waited.
constexpr const char* kXRefused = QT_TRANSLATE_NOOP("StartUp", "cannot open the X display %1");
constexpr const char* kXRefusedSaying = QT_TRANSLATE_NOOP("StartUp", "cannot open the X display %1: %2");
constexpr const char* kXSilent =
    QT_TRANSLATE_NOOP("StartUp", "cannot open the X display %1: no answer within %2 seconds");
constexpr const char* kWaylandMissing = QT_TRANSLATE_NOOP("StartUp", "cannot open the Wayland display %1");
constexpr const char* kWaylandNoRuntime =
    QT_TRANSLATE_NOOP("StartUp", "cannot open the Wayland display %1: XDG_RUNTIME_DIR is not set");

// The X server that answered, kept until Qt has its own connection: an X
// server that sees its last client leave resets, and a connection made
// meanwhile fails.
xcb_connection_t* xServer = nullptr;

// How long an X server has to answer. A connection takes two round trips
// (TCP's handshake, then the setup request and its reply): measured, 0.2 ms
// to a local Xvfb, 1.2 s through a relay with a 600 ms round trip (a
// satellite link's), 4 s with 2 s. Five seconds leaves room for round trips
// of 2.5 s, and for the rest of a start that gives up within ten.
constexpr int kXAnswerSeconds = 5;

// One xcb_connect on a thread of its own, which the start-up stops waiting
// for once the server has had its time.
struct XAttempt {
    std::mutex mutex;
    std::condition_variable done;
    bool finished = false;
    bool abandoned = false;
    xcb_connection_t* connection = nullptr;
};

// xcb_connect, which waits as long as the server takes to answer: forever
// for one that accepts the connection and says nothing, or for a host that
// drops it. nullptr when no answer came within kXAnswerSeconds; the
// thread then ends whenever xcb_connect does, and closes what it got.
xcb_connection_t* ConnectInTime(const QByteArray& display)
{
    const auto attempt = std::make_shared<XAttempt>();
    try {
        std::thread([attempt, display] {
            xcb_connection_t* connection = xcb_connect(display.constData(), nullptr);
            const std::lock_guard lock(attempt->mutex);
            if (attempt->abandoned) {
                xcb_disconnect(connection);
                return;
            }
            attempt->connection = connection;
            attempt->finished = true;
            attempt->done.notify_one();
        }).detach();
    } catch (const std::system_error&) {
        // No thread to be had: waited for as before.
        return xcb_connect(display.constData(), nullptr);
    }
    std::unique_lock lock(attempt->mutex);
    if (!attempt->done.wait_for(lock, std::chrono::seconds(kXAnswerSeconds), [&] { return attempt->finished; })) {
        attempt->abandoned = true;
        return nullptr;
    }
    return attempt->connection;
}

// ConnectInTime, with what libxcb writes to stderr itself (a refusing
// server's reason) put into said: the program's one line carries it.
xcb_connection_t* ConnectToX(const QByteArray& display, QByteArray& said)
{
    int reason[2] = {-1, -1};
    const int savedStderr = ::pipe2(reason, O_CLOEXEC | O_NONBLOCK) == 0 ? ::dup(STDERR_FILENO) : -1;
    if (savedStderr >= 0)
        ::dup2(reason[1], STDERR_FILENO);
    xcb_connection_t* connection = ConnectInTime(display);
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
QString XProblem(int argc, char** argv, const MessageCatalogue& tr)
{
    QByteArray display = QtOptionValue(argc, argv, "display");
    if (display.isEmpty())
        display = qgetenv("DISPLAY");
    if (display.isEmpty())
        return tr.Text(kStartUpContext, kNoDisplayVariable);
    QByteArray said;
    xcb_connection_t* connection = ConnectToX(display, said);
    const QString name = Quoted(QString::fromLocal8Bit(display));
    if (connection == nullptr)
        return tr.Text(kStartUpContext, kXSilent).arg(name).arg(kXAnswerSeconds);
    const bool opened = xcb_connection_has_error(connection) == 0;
    if (opened)
        std::swap(connection, xServer);
    xcb_disconnect(connection);
    if (opened)
        return {};
    // libxcb's words stay as it wrote them.
    if (said.isEmpty())
        return tr.Text(kStartUpContext, kXRefused).arg(name);
    return tr.Text(kStartUpContext, kXRefusedSaying).arg(name, QString::fromLocal8Bit(said));
}

// Why the socket libwayland would connect to cannot be reached: WAYLAND_DISPLAY
// (wayland-0 when unset), a path of its own or else in XDG_RUNTIME_DIR. An
// inherited WAYLAND_SOCKET is taken as it is.
QString WaylandProblem(const MessageCatalogue& tr)
{
    if (!qEnvironmentVariableIsEmpty("WAYLAND_SOCKET"))
        return {};
    const char* variable = std::getenv("WAYLAND_DISPLAY");
    const QByteArray name = variable != nullptr ? QByteArray(variable) : QByteArray("wayland-0");
    const QString quoted = Quoted(QString::fromLocal8Bit(name));
    const auto problem = [&] { return tr.Text(kStartUpContext, kWaylandMissing).arg(quoted); };
    QByteArray path = name;
    if (!name.startsWith('/')) {
        const QByteArray runtime = qgetenv("XDG_RUNTIME_DIR");
        if (!runtime.startsWith('/'))
            return tr.Text(kStartUpContext, kWaylandNoRuntime).arg(quoted);
        path = runtime + '/' + name;
    }
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    if (path.size() >= qsizetype(sizeof address.sun_path))
        return problem();
    std::memcpy(address.sun_path, path.constData(), size_t(path.size()));
    const int socket = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    const bool reached =
        socket >= 0 && ::connect(socket, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0;
    if (socket >= 0)
        ::close(socket);
    return reached ? QString() : problem();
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

QString DisplayProblem(const QString& key, int argc, char** argv, const MessageCatalogue& tr)
{
    if (key == QLatin1String("xcb"))
        return XProblem(argc, argv, tr);
    if (key.startsWith(QLatin1String("wayland")))
        return WaylandProblem(tr);
    return {};
}

void CloseDisplayProbe()
{
    xcb_disconnect(std::exchange(xServer, nullptr));
}
