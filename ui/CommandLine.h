#pragma once

#include <QLocale>
#include <QString>

#include <cstdio>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

class QTranslator;

// The name the program speaks of itself by, in --version and on stderr.
inline constexpr char kProgramName[] = "hesap-makinesi";

// What the command line asks for, read before any Qt object exists so that
// --help and --version need no display.
struct CommandLineAnswer {
    // Set when the program ends here: 0 after --help or --version, 1 for a
    // bad command line. Unset when the window should open.
    std::optional<int> ExitStatus;
    std::string Out; // for stdout
    std::string Err; // for stderr
};

// Reads the arguments after argv[0] and answers in the language of locale
// (Turkish for tr, English for every other, C and POSIX included):
//   -h, --help       the usage text, status 0
//   -v, --version    "hesap-makinesi 1.0.0" (PROJECT_VERSION), status 0
//   Qt's own options ("-platform offscreen", "--style=fusion", "-reverse")
//                    are passed over with their values and left to Qt
//   anything else    an unknown option or an argument, status 1
// The first of these to come decides: "--help --bogus" is help,
// "--bogus --help" an error. The catalogue is read only when there is
// something to say, so a start that opens the window never loads it.
CommandLineAnswer ReadCommandLine(int argc, const char* const* argv, const QLocale& locale);

// ReadCommandLine in the user's language, as gettext picks it: LANGUAGE,
// then LC_ALL, LC_MESSAGES and LANG, with LANGUAGE passed over where those
// name the C or POSIX locale.
CommandLineAnswer ReadCommandLine(int argc, const char* const* argv);

// The value of the last Qt option `name` with a value ("-display :1",
// "--platform xcb", "-style=fusion"), walking the arguments as Qt does, so a
// value that looks like an option is still a value; nullptr when absent.
const char* QtOptionValue(int argc, const char* const* argv, std::string_view name);

// The user's language for the program's messages, as gettext picks it (see
// ReadCommandLine).
QLocale MessagesLocale();

// The program's own catalogue (ui/i18n) in one language, read at the first
// text asked of it, so a start with nothing to say never reads it. For
// texts marked QT_TRANSLATE_NOOP(context, text); English has none.
class MessageCatalogue {
public:
    explicit MessageCatalogue(const QLocale& locale);
    ~MessageCatalogue();
    MessageCatalogue(const MessageCatalogue&) = delete;
    MessageCatalogue& operator=(const MessageCatalogue&) = delete;

    // text in the catalogue's language; text itself where it has none.
    QString Text(const char* context, const char* text) const;

private:
    QLocale locale_;
    mutable std::unique_ptr<QTranslator> translator_; // null until read
    mutable bool loaded_ = false;
};

// ReadCommandLine, its texts written out; the exit status when the program
// must end here, 1 if its text could not be written.
std::optional<int> AnswerCommandLine(int argc, const char* const* argv);

// text, UTF-8, written to stream: on Windows as UTF-16 where the stream is
// a console, which reads bytes in its own code page. False if it failed.
bool PutText(std::FILE* stream, const std::string& text);
