#include "CommandLine.h"

#include <cstdio>
#include <cstring>
#include <string_view>
#include <utility>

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

constexpr std::string_view kUsage = "Usage: hesap-makinesi [OPTION]...\n"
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
                                    "The locale (LC_ALL, LC_NUMERIC, LANG) decides the decimal separator.\n"
                                    "See hesap-makinesi(1) for the keys.\n";

CommandLineAnswer Finish(int status, std::string out, std::string err)
{
    return {status, std::move(out), std::move(err)};
}

CommandLineAnswer Refuse(std::string complaint)
{
    std::string err{kProgramName};
    err += ": " + complaint + "\nTry 'hesap-makinesi --help' for the options.\n";
    return Finish(1, "", std::move(err));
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

CommandLineAnswer ReadCommandLine(int argc, const char* const* argv)
{
    for (int i = 1; i < argc; ++i) {
        const std::string_view argument = argv[i];
        if (argument == "-h" || argument == "--help")
            return Finish(0, std::string{kUsage}, "");
        if (argument == "-v" || argument == "--version")
            return Finish(0, std::string{kProgramName} + " " HM_VERSION "\n", "");
        bool hasValue = false;
        if (const QtOption* option = FindQtOption(argument, hasValue)) {
            if (option->TakesValue && !hasValue) {
                if (i + 1 == argc)
                    return Refuse("option '" + std::string{argument} + "' needs a value");
                ++i; // Qt reads it
            }
            continue;
        }
        if (argument.size() > 1 && argument[0] == '-')
            return Refuse("unknown option '" + std::string{argument} + "'");
        return Refuse("unexpected argument '" + std::string{argument} + "'");
    }
    return {};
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
    std::fputs(answer.Out.c_str(), stdout);
    std::fputs(answer.Err.c_str(), stderr);
    // "--help > /dev/full" must not report success.
    if (answer.ExitStatus && std::fflush(stdout) != 0) {
        std::fputs("hesap-makinesi: cannot write to standard output\n", stderr);
        return 1;
    }
    return answer.ExitStatus;
}
