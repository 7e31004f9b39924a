#include "CommandLine.h"

#include <QLocale>
#include <QString>
#include <QStringList>
#include <QTranslator>
#include <QtGlobal>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string_view>
#include <utility>

#ifdef Q_OS_WIN
#include <io.h>
#include <windows.h>
#endif

namespace {

// The options QGuiApplication, QApplication and the xcb plugin take out of
// argv, as of Qt 6.4. Each may also be written with two dashes.
struct QtOption {
    std::string_view Name;
    bool TakesValue;
    bool TakesValueAfterEquals; // "-style=fusion" as well as "-style fusion"
};

constexpr QtOption kQtOptions[] = {
    {"platform", true, false},
    {"platformpluginpath", true, false},
    {"platformtheme", true, false},
    {"plugin", true, false},
    {"qmljsdebugger", true, true},
    {"qwindowgeometry", true, false},
    {"qwindowicon", true, false},
    {"qwindowtitle", true, false},
    {"reverse", false, false},
    {"session", true, false},
    {"style", true, true},
    {"stylesheet", true, true},
    {"widgetcount", false, false},
    {"testability", false, false},
    // X11 only.
    {"display", true, false},
    {"geometry", true, false},
    {"name", true, false},
    {"title", true, false},
    {"visual", true, false},
    {"nograb", false, false},
    {"dograb", false, false},
};

// The texts, in English; ui/i18n/hesap-makinesi_tr.ts holds them in Turkish.
// Qt's tools read the context from QT_TRANSLATE_NOOP.
constexpr char kContext[] = "CommandLine";

// Both helps are kept on both platforms, for the catalogue's sake; each
// platform shows its own.
[[maybe_unused]] constexpr const char* kUsage =
    QT_TRANSLATE_NOOP("CommandLine", "Usage: hesap-makinesi [OPTION]...\n"
                                     "A desktop calculator with Turkish key captions: arithmetic and scientific\n"
                                     "keys in extended precision, and conversion between bases 2, 8, 10 and 16.\n"
                                     "\n"
                                     "  -h, --help           print this help and exit\n"
                                     "  -v, --version        print the name and version and exit\n"
                                     "\n"
                                     "Qt's standard options also work, among them:\n"
                                     "  -platform NAME       open the window through this Qt platform plugin\n"
                                     "                       (xcb, wayland, offscreen, ...)\n"
                                     "  -style NAME          draw the window in this widget style (fusion, ...)\n"
                                     "  -stylesheet FILE     apply this Qt style sheet\n"
                                     "  -display DISPLAY     the X11 display to open the window on\n"
                                     "\n"
                                     "The locale (LC_ALL, LC_NUMERIC, LANG) decides the decimal separator;\n"
                                     "LANGUAGE, LC_ALL, LC_MESSAGES and LANG the language of these messages.\n"
                                     "See hesap-makinesi(1) for the keys.\n");
// Windows' own: its Qt has no X11 or Wayland, the regional settings give
// the decimal mark, and there is no manual page.
[[maybe_unused]] constexpr const char* kWindowsUsage =
    QT_TRANSLATE_NOOP("CommandLine", "Usage: hesap-makinesi [OPTION]...\n"
                                     "A desktop calculator with Turkish key captions: arithmetic and scientific\n"
                                     "keys in extended precision, and conversion between bases 2, 8, 10 and 16.\n"
                                     "\n"
                                     "  -h, --help           print this help and exit\n"
                                     "  -v, --version        print the name and version and exit\n"
                                     "\n"
                                     "Qt's standard options also work, among them:\n"
                                     "  -style NAME          draw the window in this widget style\n"
                                     "                       (windowsvista, windows, fusion)\n"
                                     "  -stylesheet FILE     apply this Qt style sheet\n"
                                     "  -platform windows:darkmode=1\n"
                                     "                       a dark title bar while Windows is in dark mode\n"
                                     "\n"
                                     "Windows' regional settings (Control Panel, Region) decide the decimal\n"
                                     "separator; LANGUAGE, LC_ALL, LC_MESSAGES or LANG where one is set, else\n"
                                     "Windows' display language, the language of these messages.\n");
// %1 is the complaint below.
constexpr const char* kRefusal =
    QT_TRANSLATE_NOOP("CommandLine", "hesap-makinesi: %1\nTry 'hesap-makinesi --help' for the options.\n");
constexpr const char* kUnknownOption = QT_TRANSLATE_NOOP("CommandLine", "unknown option '%1'");
constexpr const char* kUnexpectedArgument = QT_TRANSLATE_NOOP("CommandLine", "unexpected argument '%1'");
constexpr const char* kNeedsValue = QT_TRANSLATE_NOOP("CommandLine", "option '%1' needs a value");
constexpr const char* kCannotWrite =
    QT_TRANSLATE_NOOP("CommandLine", "hesap-makinesi: cannot write to standard output\n");

// The command line's texts in the catalogue for locale.
class Catalogue {
public:
    explicit Catalogue(const QLocale& locale) : catalogue_(locale) {}

    // text in the catalogue's language, as UTF-8, with its "%1" replaced by
    // argument byte for byte (a file name need not be UTF-8).
    std::string operator()(const char* text, std::string_view argument = {}) const
    {
        std::string translated = catalogue_.Text(kContext, text).toStdString();
        if (const std::string::size_type at = translated.find("%1"); at != std::string::npos)
            translated.replace(at, 2, argument);
        return translated;
    }

private:
    MessageCatalogue catalogue_;
};

CommandLineAnswer Finish(int status, std::string out, std::string err)
{
    return {status, std::move(out), std::move(err)};
}

CommandLineAnswer Refuse(const Catalogue& tr, const char* complaint, std::string_view argument)
{
    return Finish(1, "", tr(kRefusal, tr(complaint, argument)));
}

// The Qt option that argument is, with the dashes and any "=value" taken off.
const QtOption* FindQtOption(std::string_view argument, bool& hasValue)
{
    if (argument.size() < 2 || argument[0] != '-')
        return nullptr;
    argument.remove_prefix(argument[1] == '-' ? 2 : 1);
    const std::string_view::size_type equals = argument.find('=');
    hasValue = equals != std::string_view::npos;
    const std::string_view name = argument.substr(0, equals);
    for (const QtOption& option : kQtOptions) {
        if (option.Name == name && (!hasValue || option.TakesValueAfterEquals))
            return &option;
    }
    return nullptr;
}

} // namespace

// Compiled into the program (ui/CMakeLists.txt), so no install path can be
// wrong. There is none for English: its texts are the ones in the code.
MessageCatalogue::MessageCatalogue(const QLocale& locale) : locale_(locale) {}

MessageCatalogue::~MessageCatalogue() = default;

QString MessageCatalogue::Text(const char* context, const char* text) const
{
    if (!translator_) {
        translator_ = std::make_unique<QTranslator>();
        loaded_ =
            translator_->load(locale_, QStringLiteral("hesap-makinesi"), QStringLiteral("_"), QStringLiteral(":/i18n"));
    }
    // The QCoreApplication may not exist yet, so the translator is asked
    // directly rather than through QCoreApplication::translate.
    QString translated;
    if (loaded_)
        translated = translator_->translate(context, text);
    return translated.isEmpty() ? QString::fromUtf8(text) : translated;
}

CommandLineAnswer ReadCommandLine(int argc, const char* const* argv, const QLocale& locale)
{
    for (int i = 1; i < argc; ++i) {
        const std::string_view argument = argv[i];
        if (argument == "-h" || argument == "--help")
#ifdef Q_OS_WIN
            return Finish(0, Catalogue(locale)(kWindowsUsage), "");
#else
            return Finish(0, Catalogue(locale)(kUsage), "");
#endif
        // Name and number only: nothing to translate.
        if (argument == "-v" || argument == "--version")
            return Finish(0, std::string{kProgramName} + " " HM_VERSION "\n", "");
        bool hasValue = false;
        if (const QtOption* option = FindQtOption(argument, hasValue)) {
            if (option->TakesValue && !hasValue) {
                if (i + 1 == argc)
                    return Refuse(Catalogue(locale), kNeedsValue, argument);
                ++i; // Qt reads it
            }
            continue;
        }
        if (argument.size() > 1 && argument[0] == '-')
            return Refuse(Catalogue(locale), kUnknownOption, argument);
        return Refuse(Catalogue(locale), kUnexpectedArgument, argument);
    }
    return {};
}

// The language of messages as gettext picks it: QLocale::system() follows
// LANGUAGE, then LC_ALL, LC_MESSAGES and LANG, but where those name the C
// locale, gettext ignores LANGUAGE and so do we ("LANG=C LANGUAGE=tr" is
// English, as from every other program). Windows' QLocale::system() reads
// none of them: there the first entry of LANGUAGE or the variable decides
// where one is set, and else the user's display language, the first of
// Windows' preferred UI languages.
QLocale MessagesLocale()
{
    const char* messages = nullptr;
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        messages = std::getenv(name);
        if (messages != nullptr && *messages != '\0')
            break;
    }
#ifdef Q_OS_WIN
    if (messages == nullptr || *messages == '\0') {
        const QStringList languages = QLocale::system().uiLanguages();
        return languages.isEmpty() ? QLocale::c() : QLocale(languages.first());
    }
#endif
    if (messages == nullptr || *messages == '\0' || std::strcmp(messages, "C") == 0 ||
        std::strcmp(messages, "POSIX") == 0 || std::strncmp(messages, "C.", 2) == 0)
        return QLocale::c();
#ifdef Q_OS_WIN
    // "tr_TR.UTF-8@euro" names tr_TR to QLocale.
    QString name = QString::fromLocal8Bit(messages);
    if (const QString language = qEnvironmentVariable("LANGUAGE").section(u':', 0, 0); !language.isEmpty())
        name = language;
    return QLocale(name.section(u'.', 0, 0).section(u'@', 0, 0));
#else
    return QLocale::system();
#endif
}

namespace {

#ifdef Q_OS_WIN
// Windows gives a GUI program started from a console no standard handles
// of its own: it writes to that console only once attached to it. A handle
// the caller redirected to a file or a pipe, as ctest and wine's do, stays
// as it is, and so does one of a program started from Explorer, which has
// no console to attach to.
void ReachConsole()
{
    const auto missing = [](DWORD which) {
        const HANDLE handle = GetStdHandle(which);
        return handle == nullptr || handle == INVALID_HANDLE_VALUE;
    };
    const bool out = missing(STD_OUTPUT_HANDLE);
    const bool err = missing(STD_ERROR_HANDLE);
    if ((!out && !err) || !AttachConsole(ATTACH_PARENT_PROCESS))
        return;
    // The C library took its streams from the handles at start-up, when
    // there were none.
    if (out)
        std::freopen("CONOUT$", "w", stdout);
    if (err)
        std::freopen("CONOUT$", "w", stderr);
}
#endif

} // namespace

bool PutText(std::FILE* stream, const std::string& text)
{
#ifdef Q_OS_WIN
    // A console takes UTF-16 through WriteConsoleW: bytes written to it are
    // read in its code page (857 for Turkish, whatever chcp said), so UTF-8
    // goes only to files and pipes. Nothing in the process writes to the
    // console through the C library, so its buffer holds nothing to go first.
    const int descriptor = _fileno(stream);
    const HANDLE handle = descriptor < 0 ? INVALID_HANDLE_VALUE : reinterpret_cast<HANDLE>(_get_osfhandle(descriptor));
    if (DWORD mode = 0; handle != INVALID_HANDLE_VALUE && GetConsoleMode(handle, &mode)) {
        const std::u16string wide =
            QString::fromStdString(text).replace(u'\n', QStringLiteral("\r\n")).toStdU16String();
        for (std::size_t done = 0; done < wide.size();) {
            DWORD written = 0;
            if (!WriteConsoleW(handle, wide.data() + done, static_cast<DWORD>(wide.size() - done), &written, nullptr) ||
                written == 0)
                return false;
            done += written;
        }
        return true;
    }
#endif
    return std::fputs(text.c_str(), stream) >= 0;
}

CommandLineAnswer ReadCommandLine(int argc, const char* const* argv)
{
    return ReadCommandLine(argc, argv, MessagesLocale());
}

const char* QtOptionValue(int argc, const char* const* argv, std::string_view name)
{
    const char* value = nullptr;
    for (int i = 1; i < argc; ++i) {
        bool hasValue = false;
        const QtOption* option = FindQtOption(argv[i], hasValue);
        if (option == nullptr || !option->TakesValue)
            continue;
        const char* own = nullptr;
        if (hasValue)
            own = std::strchr(argv[i], '=') + 1;
        else if (i + 1 < argc)
            own = argv[++i];
        if (own != nullptr && option->Name == name)
            value = own;
    }
    return value;
}

std::optional<int> AnswerCommandLine(int argc, const char* const* argv)
{
    const CommandLineAnswer answer = ReadCommandLine(argc, argv);
#ifdef Q_OS_WIN
    if (answer.ExitStatus)
        ReachConsole();
#endif
    const bool written = PutText(stdout, answer.Out);
    PutText(stderr, answer.Err);
    // "--help > /dev/full" must not report success.
    if (answer.ExitStatus && (std::fflush(stdout) != 0 || !written)) {
        PutText(stderr, Catalogue(MessagesLocale())(kCannotWrite));
        return 1;
    }
    return answer.ExitStatus;
}
