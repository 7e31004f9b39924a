#include "StartUp.h"

#include <QDir>
#include <QByteArray>
#include <QFileInfo>
#include <QGuiApplication>
#include <QIcon>
#include <QImage>
#include <QJsonArray>
#include <QJsonObject>
#include <QLibrary>
#include <QLibraryInfo>
#include <QLocale>
#include <QPixmap>
#include <QPluginLoader>
#include <QResource>
#include <QSize>
#include <QStandardPaths>
#include <QString>
#include <QStringList>
#include <QtGlobal>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <cwchar>
#include <iterator>
#include <mutex>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "CommandLine.h"
#include "DisplayProbe.h"

#ifdef Q_OS_WIN
#include <windows.h>
#endif

namespace {

constexpr char kPlatformInterface[] = "org.qt-project.Qt.QPA.QPlatformIntegrationFactoryInterface.5.3";

// "-platform" wins over QT_QPA_PLATFORM; an empty variable names nothing.
std::optional<QString> RequestedPlatform(int argc, char** argv)
{
    if (const char* name = QtOptionValue(argc, argv, "platform"))
        return QString::fromLocal8Bit(name);
    if (!qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        return qEnvironmentVariable("QT_QPA_PLATFORM");
    return std::nullopt;
}

// Every folder Qt looks in for platform plugins.
QStringList PlatformPluginFolders(int argc, char** argv)
{
    QStringList folders;
    if (const char* path = QtOptionValue(argc, argv, "platformpluginpath"))
        folders << QString::fromLocal8Bit(path);
    else if (!qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM_PLUGIN_PATH"))
        folders << qEnvironmentVariable("QT_QPA_PLATFORM_PLUGIN_PATH");
    const QStringList pluginPaths =
        qEnvironmentVariable("QT_PLUGIN_PATH").split(QDir::listSeparator(), Qt::SkipEmptyParts);
    for (const QString& path : pluginPaths)
        folders << path + QStringLiteral("/platforms");
    folders << QLibraryInfo::path(QLibraryInfo::PluginsPath) + QStringLiteral("/platforms");
    folders << ProgramFolder() + QStringLiteral("/platforms");
    return folders;
}

// The lower-case keys a platform plugin's metadata offers; none for any
// other kind of plugin.
QStringList PlatformKeys(const QJsonObject& metaData)
{
    QStringList keys;
    if (metaData.value(QStringLiteral("IID")).toString() != QLatin1String(kPlatformInterface))
        return keys;
    const QJsonObject own = metaData.value(QStringLiteral("MetaData")).toObject();
    for (const QJsonValue& key : own.value(QStringLiteral("Keys")).toArray())
        keys << key.toString().toLower();
    return keys;
}

// A key that names a file as it stands: a -platform text with a slash or a
// dot never becomes a path.
bool IsPlainKey(const QString& key)
{
    if (key.isEmpty())
        return false;
    for (const QChar c : key) {
        if (!(c.isLetterOrNumber() && c.unicode() < 0x80) && c != QLatin1Char('-') && c != QLatin1Char('_'))
            return false;
    }
    return true;
}

// The platform plugins in the folders, read from their metadata without
// loading them. A key is looked for first in the file Qt names its own
// plugins after (PlatformPluginFile): on the usual start that is the one
// file read, not every plugin there. Any other key reads them all, once.
class PlatformPluginIndex {
public:
    explicit PlatformPluginIndex(QStringList folders) : folders_(std::move(folders)) {}

    bool Has(const QString& key)
    {
        if (IsPlainKey(key)) {
            const QString file = PlatformPluginFile(key);
            for (const QString& path : folders_) {
                const QString candidate = QDir(path).filePath(file);
                if (QFileInfo::exists(candidate) && PlatformKeys(QPluginLoader(candidate).metaData()).contains(key))
                    return true;
            }
        }
        if (!all_)
            all_ = AllKeys();
        return all_->contains(key);
    }

private:
    QStringList AllKeys() const
    {
        QStringList keys;
        for (const QStaticPlugin& plugin : QPluginLoader::staticPlugins())
            keys << PlatformKeys(plugin.metaData());
        for (const QString& path : folders_) {
            const QDir folder(path);
            for (const QString& file : folder.entryList(QDir::Files)) {
                if (QLibrary::isLibrary(file))
                    keys << PlatformKeys(QPluginLoader(folder.filePath(file)).metaData());
            }
        }
        return keys;
    }

    QStringList folders_;
    std::optional<QStringList> all_;
};

// Qt's messages while the platform starts, passed on once it has started:
// a failed start is to say one line, not theirs as well.
struct HeldMessage {
    QtMsgType type;
    std::string file, function, category;
    int line;
    QString text;
};

struct StartingPlatform {
    std::mutex mutex;
    bool holding = false;
    bool namedInEnvironment = false;
    QString name;
    QtMessageHandler previous = nullptr;
    std::vector<HeldMessage> held;
};

StartingPlatform& Starting()
{
    static StartingPlatform starting;
    return starting;
}

// Why the plugin named (in any case) cannot open the window; empty when it
// may.
QString PluginProblem(const QString& name, PlatformPluginIndex& plugins, int argc, char** argv)
{
    const QString key = name.toLower();
    if (!plugins.Has(key))
        return QStringLiteral("no platform plugin named ") + Quoted(name);
    return DisplayProblem(key, argc, argv);
}

// Qt tries the entries in order and takes the first that starts.
QString RequestProblem(const QString& request, PlatformPluginIndex& plugins, int argc, char** argv)
{
    QStringList problems;
    for (const QString& entry : request.split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
        const QStringList parts = entry.split(QLatin1Char(':'), Qt::SkipEmptyParts);
        if (parts.isEmpty())
            continue;
        const QString problem = PluginProblem(parts.first(), plugins, argc, argv);
        if (problem.isEmpty())
            return {};
        problems << problem;
    }
    if (problems.isEmpty())
        return QStringLiteral("no platform plugin named ") + Quoted(request);
    problems.removeDuplicates();
    return problems.join(QStringLiteral("; "));
}

void HoldMessage(QtMsgType type, const QMessageLogContext& context, const QString& text)
{
    StartingPlatform& starting = Starting();
    std::unique_lock lock(starting.mutex);
    if (type == QtFatalMsg) {
        std::fprintf(stderr, "%s: cannot start the platform %s\n", kProgramName, qPrintable(Quoted(starting.name)));
        std::fflush(stderr);
        // Not exit(): the QApplication is half built.
        std::_Exit(1);
    }
    if (!starting.holding) {
        lock.unlock();
        starting.previous(type, context, text);
        return;
    }
    const auto copy = [](const char* field) { return std::string(field != nullptr ? field : ""); };
    starting.held.push_back(
        {type, copy(context.file), copy(context.function), copy(context.category), context.line, text});
}

// The 64-pixel icon built into the program, stored as plain RGBA pixels:
// decoding the PNG took a reader, its format probe and libpng, 0.4 million
// instructions of every start with no icon theme.
QIcon BuiltInIcon()
{
    constexpr int kSize = 64;
    const QByteArray pixels =
        QResource(QStringLiteral(":/icon/") + QStringLiteral(HM_APP_ID) + QStringLiteral("-64.rgba"))
            .uncompressedData();
    QImage image(kSize, kSize, QImage::Format_RGBA8888);
    if (pixels.size() != image.sizeInBytes())
        return {};
    std::memcpy(image.bits(), pixels.constData(), static_cast<std::size_t>(pixels.size()));
    return QIcon(QPixmap::fromImage(image));
}

// The program's icon from the hicolor icon theme where it is installed, in
// the sizes title bars and task switchers draw; else the copy built in, read
// only then. Not QIcon::fromTheme: reading hicolor's index, some 4000 lines,
// and looking through its folders costs about 6 ms of every start, against
// 0.3 ms for these four files.
QIcon ProgramIcon()
{
#ifdef Q_OS_WIN
    // None: Qt gives every window the .exe's own icon, in all its sizes
    // (app/hesap-makinesi.rc), and Windows has no icon theme.
    return {};
#endif
    const QString id = QStringLiteral(HM_APP_ID);
    QIcon icon;
    for (const int size : {16, 32, 48, 64}) {
        const QString file = QStandardPaths::locate(
            QStandardPaths::GenericDataLocation, QStringLiteral("icons/hicolor/%1x%1/apps/%2.png").arg(size).arg(id));
        if (!file.isEmpty())
            icon.addFile(file, QSize(size, size));
    }
    return icon.isNull() ? BuiltInIcon() : icon;
}

} // namespace

QString Quoted(const QString& text)
{
    return QLatin1Char('\'') + text + QLatin1Char('\'');
}

PlatformChoice ChoosePlatform(int argc, char** argv)
{
    PlatformPluginIndex plugins(PlatformPluginFolders(argc, argv));
    if (const std::optional<QString> request = RequestedPlatform(argc, argv))
        return {QString(), RequestProblem(*request, plugins, argc, argv)};

    const std::optional<QStringList> offered = OfferedPlatforms(argc, argv);
    if (!offered)
        return {};
    if (offered->isEmpty())
        return {QString(), QStringLiteral("no display to open the window on "
                                          "(set DISPLAY or WAYLAND_DISPLAY, or pass -platform)")};
    QStringList problems;
    for (const QString& name : *offered) {
        const QString problem = PluginProblem(name, plugins, argc, argv);
        if (problem.isEmpty())
            return {name, QString()};
        problems << problem;
    }
    return {QString(), problems.join(QStringLiteral("; "))};
}

bool StartPlatform(int argc, char** argv)
{
    const PlatformChoice choice = ChoosePlatform(argc, argv);
    if (!choice.problem.isEmpty()) {
        std::fprintf(stderr, "%s: %s\n", kProgramName, qPrintable(choice.problem));
        return false;
    }
    StartingPlatform& starting = Starting();
    starting.namedInEnvironment = !choice.name.isEmpty();
    if (starting.namedInEnvironment)
        qputenv("QT_QPA_PLATFORM", choice.name.toLocal8Bit());
    starting.name = choice.name.isEmpty() ? *RequestedPlatform(argc, argv) : choice.name;
    starting.holding = true;
    starting.previous = qInstallMessageHandler(HoldMessage);
    return true;
}

void PlatformStarted()
{
    StartingPlatform& starting = Starting();
    std::vector<HeldMessage> held;
    {
        const std::lock_guard lock(starting.mutex);
        starting.holding = false;
        held.swap(starting.held);
    }
    qInstallMessageHandler(starting.previous);
    for (const HeldMessage& message : held) {
        const QMessageLogContext context(message.file.c_str(), message.line, message.function.c_str(),
                                         message.category.c_str());
        starting.previous(message.type, context, message.text);
    }
    if (starting.namedInEnvironment)
        qunsetenv("QT_QPA_PLATFORM");
    CloseDisplayProbe();
}

void KeepAccessibilityOn()
{
    if (!qEnvironmentVariableIsSet("QT_LINUX_ACCESSIBILITY_ALWAYS_ON"))
        qputenv("QT_LINUX_ACCESSIBILITY_ALWAYS_ON", "1");
}

char DecimalMarkOf(QStringView separator)
{
    if (separator.size() == 1 && separator.at(0).unicode() < 0x80)
        return static_cast<char>(separator.at(0).unicode());
    return '.';
}

char LocaleDecimalMark(const QLocale& locale)
{
    return DecimalMarkOf(locale.decimalPoint());
}

char ReadDecimalMark()
{
#ifdef Q_OS_WIN
    // Not through QLocale::system(): Qt 6.4 asks Windows by the locale id it
    // took when it started, so a new format chosen meanwhile would go unseen.
    if (QLocale() == QLocale::system()) {
        // Windows allows three characters and the terminating null.
        wchar_t separator[8];
        const int size =
            GetLocaleInfoEx(LOCALE_NAME_USER_DEFAULT, LOCALE_SDECIMAL, separator, int(std::size(separator)));
        if (size <= 0)
            return '.';
        return DecimalMarkOf(QStringView(separator, size - 1));
    }
#endif
    return LocaleDecimalMark(QLocale());
}

bool AnnouncesRegionalSettings([[maybe_unused]] const QByteArray& eventType, [[maybe_unused]] const void* message)
{
#ifdef Q_OS_WIN
    if (eventType != "windows_generic_MSG")
        return false;
    const MSG* msg = static_cast<const MSG*>(message);
    return msg->message == WM_SETTINGCHANGE && msg->lParam != 0 &&
           std::wcscmp(reinterpret_cast<const wchar_t*>(msg->lParam), L"intl") == 0;
#else
    return false;
#endif
}

void LinkDesktopEntry()
{
    QGuiApplication::setDesktopFileName(QStringLiteral(HM_APP_ID));
    QGuiApplication::setWindowIcon(ProgramIcon());
}
