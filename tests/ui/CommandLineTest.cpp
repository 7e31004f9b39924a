// The command line, read before Qt starts: --help, --version, Qt's own
// options passed over, and what counts as a bad command line, in English and
// in Turkish.

#include <QLocale>
#include <QTest>

#include <vector>

#include "CommandLine.h"

namespace {

// HM_VERSION has to be a string literal from the build, since the compiler joins it to the text on
// either side. The line ends in the newline that ReadCommandLine itself must supply.
const QString kVersionLine = QStringLiteral("hesap-makinesi " HM_VERSION "\n");
// The second line of every English complaint. The Turkish test spells out its own, so a change of
// wording has to be made in both places.
const QString kTryHelp = QStringLiteral("Try 'hesap-makinesi --help' for the options.\n");
// Stands for an ExitStatus that holds no value, which means the program goes on to open its
// window. The statuses expected elsewhere are 0 and 1, so -1 can't be mistaken for either.
constexpr int kWindowOpens = -1;

// What the program would do and print, in QString so QCOMPARE shows it.
struct Outcome {
    // 0 after help or version, 1 after a bad command line, kWindowOpens when the program is to go
    // on.
    int Status;
    QString Out;
    QString Err;
};

// Both locales name their territory and are passed to ReadCommandLine explicitly, so a row doesn't
// take its language from QLocale's default on the machine running the test.
const QLocale kEnglish(QLocale::English, QLocale::UnitedStates);
const QLocale kTurkish(QLocale::Turkish, QLocale::Turkey);

// Builds an argument vector as main would receive it, runs ReadCommandLine on it and converts the
// answer. The tests below go through this function, so they give only the words after the
// program's name.
Outcome Read(const QStringList& arguments, const QLocale& locale = kEnglish)
{
    // The program's name takes index 0, as in main, so the first real argument is argv[1]. This
    // vector owns the characters and has to live until ReadCommandLine has returned.
    std::vector<QByteArray> bytes{"hesap-makinesi"};
    // UTF-8 on the way in matches fromStdString on the way out, so an argument such as --sürüm
    // comes back unchanged in the complaint.
    for (const QString& argument : arguments)
        bytes.push_back(argument.toUtf8());
    // Holds only pointers into bytes, and is filled after bytes is complete, so no later push_back
    // can disturb what it points to.
    std::vector<const char*> argv;
    for (const QByteArray& b : bytes)
        argv.push_back(b.constData());
    // C and C++ promise main that argv[argc] is null. The count passed on comes from bytes, not
    // argv, and so leaves this entry out: for {"--help"} it is 2 while argv holds 3 pointers.
    argv.push_back(nullptr);
    const CommandLineAnswer answer = ReadCommandLine(int(bytes.size()), argv.data(), locale);
    return {answer.ExitStatus.value_or(kWindowOpens), QString::fromStdString(answer.Out),
            QString::fromStdString(answer.Err)};
}

} // namespace

// Qt Test runs each test slot once for every row that the slot of the same name with _data adds.
// Rows are fetched by column name and type, so a column renamed in one has to be renamed in the
// other.
class CommandLineTest : public QObject {
    Q_OBJECT

private slots:
    void helpAndVersion_data();
    void helpAndVersion();
    void windowOpens_data();
    void windowOpens();
    void badCommandLine_data();
    void badCommandLine();
    void helpText_data();
    void helpText();
    void badCommandLineInTurkish_data();
    void badCommandLineInTurkish();
};

// Rows that end with status 0. The flag says which of the two texts is expected, as the arguments
// alone may hold both options.
void CommandLineTest::helpAndVersion_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<bool>("help"); // otherwise the version
    QTest::newRow("--help") << QStringList{"--help"} << true;
    QTest::newRow("-h") << QStringList{"-h"} << true;
    QTest::newRow("--version") << QStringList{"--version"} << false;
    QTest::newRow("-v") << QStringList{"-v"} << false;
    // Two of Qt's options come first: -platform takes xcb as its value and -reverse takes none.
    // Reading has to step over exactly three words to arrive at --version.
    QTest::newRow("after Qt options") << QStringList{"-platform", "xcb", "-reverse", "--version"} << false;
    // Reading stops at --help, so --version doesn't replace the help and the unknown --bogus after
    // it draws no complaint.
    QTest::newRow("the first decides") << QStringList{"--help", "--version", "--bogus"} << true;
}

// The version line is compared whole. The help is checked here only for its main parts, and
// helpText compares it word for word.
void CommandLineTest::helpAndVersion()
{
    QFETCH(QStringList, arguments);
    QFETCH(bool, help);
    const Outcome outcome = Read(arguments);
    QCOMPARE(outcome.Status, 0);
    QCOMPARE(outcome.Err, QString());
    if (!help) {
        QCOMPARE(outcome.Out, kVersionLine);
        return;
    }
    const QString& out = outcome.Out;
    QVERIFY2(out.startsWith("Usage: hesap-makinesi "), qPrintable(out));
#ifdef Q_OS_WIN
    // The Windows help mentions -platform only with the value windows:darkmode=1, so a search for
    // "-platform NAME" would fail there.
    const auto options = {"-h, --help", "-v, --version", "-platform windows:", "-style NAME"};
#else
    const auto options = {"-h, --help", "-v, --version", "-platform NAME", "-style NAME"};
#endif
    for (const char* option : options)
        QVERIFY2(out.contains(QLatin1String(option)), option);
    // At most 79 characters fits a terminal 80 columns wide. The text ends in a newline, so the
    // last piece of the split is empty and passes.
    for (const QString& line : out.split(u'\n'))
        QVERIFY2(line.size() <= 79, qPrintable(line));
}

// Rows in which nothing is left over for the program to answer, so both outputs stay empty and the
// window opens.
void CommandLineTest::windowOpens_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::newRow("none") << QStringList{};
    // Five options followed by their values, then two that take none. If one of the five were
    // taken for a plain switch, its value, say fusion, would be left as an unexpected argument and
    // the status would be 1.
    QTest::newRow("Qt options with their values")
        << QStringList{"-platform", "offscreen", "-style",           "fusion",      "-display", ":1",
                       "-session",  "1a2b",      "-qwindowgeometry", "460x300+0+0", "-reverse", "-widgetcount"};
    // Qt accepts its options with one dash or two, and the value still follows as a word of its
    // own.
    QTest::newRow("two dashes") << QStringList{"--platform", "wayland", "--reverse"};
    // These options carry the value in the same word, so the next word must not be swallowed. For
    // -platform this form is an error, as badCommandLine_data shows.
    QTest::newRow("values after '='") << QStringList{"-style=fusion", "--stylesheet=a.qss", "-qmljsdebugger=port:3768"};
    // Qt takes the word after -qwindowtitle as the title, whatever it says.
    QTest::newRow("a value that looks like ours") << QStringList{"-qwindowtitle", "--help"};
}

void CommandLineTest::windowOpens()
{
    QFETCH(QStringList, arguments);
    const Outcome outcome = Read(arguments);
    QCOMPARE(outcome.Status, kWindowOpens);
    QCOMPARE(outcome.Out, QString());
    QCOMPARE(outcome.Err, QString());
}

// Each complaint is given without the program's name before it and the hint after it, which
// badCommandLine adds.
void CommandLineTest::badCommandLine_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("complaint");
    QTest::newRow("misspelt") << QStringList{"--verison"} << "unknown option '--verison'";
    // The counterpart of "the first decides" above: the unknown -x comes before --help, so the run
    // fails and no help is printed.
    QTest::newRow("before --help") << QStringList{"-x", "--help"} << "unknown option '-x'";
    // Qt reads "-platform=offscreen" as no option at all.
    QTest::newRow("'=' where Qt takes none")
        << QStringList{"-platform=offscreen"} << "unknown option '-platform=offscreen'";
    // --help takes no value, and the complaint quotes the whole word, not just the part before
    // '='.
    QTest::newRow("--help with a value") << QStringList{"--help=all"} << "unknown option '--help=all'";
    // A word without a leading dash is called an argument, not an option. The lone dash and the
    // empty word below fall in the same class.
    QTest::newRow("a file") << QStringList{"sums.txt"} << "unexpected argument 'sums.txt'";
    QTest::newRow("a lone dash") << QStringList{"-"} << "unexpected argument '-'";
    QTest::newRow("empty") << QStringList{""} << "unexpected argument ''";
    // -reverse is passed over, then -platform is the last word and finds nothing after it to take
    // as its value.
    QTest::newRow("value missing") << QStringList{"-reverse", "-platform"} << "option '-platform' needs a value";
}

// Complaints go to Err alone. For --verison the whole of it is "hesap-makinesi: unknown option
// '--verison'", a newline, and kTryHelp.
void CommandLineTest::badCommandLine()
{
    QFETCH(QStringList, arguments);
    QFETCH(QString, complaint);
    const Outcome outcome = Read(arguments);
    QCOMPARE(outcome.Status, 1);
    QCOMPARE(outcome.Out, QString());
    QCOMPARE(outcome.Err, "hesap-makinesi: " + complaint + "\n" + kTryHelp);
}

// The full help for each language. An empty expected text means the locale gets the same help as
// kEnglish.
void CommandLineTest::helpText_data()
{
    QTest::addColumn<QLocale>("locale");
    QTest::addColumn<QString>("expected");
#ifndef Q_OS_WIN
    // These literals are compared character by character, so a change to the help or its
    // translation, even to the blanks that align a column, has to be made here too, in the Windows
    // branch as well where it applies.
    QTest::newRow("en_US") << kEnglish
                           << QStringLiteral(
                                  "Usage: hesap-makinesi [OPTION]...\n"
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
    // The Turkish description wraps onto one line more than the English, so the two texts can't be
    // compared line by line.
    QTest::newRow("tr_TR") << kTurkish
                           << QStringLiteral(
                                  "Kullanım: hesap-makinesi [SEÇENEK]...\n"
                                  "Tuş yazıları Türkçe olan bir masaüstü hesap makinesi: genişletilmiş\n"
                                  "duyarlıkta aritmetik ve bilimsel tuşlar, 2, 8, 10 ve 16 tabanları arasında\n"
                                  "dönüşüm.\n"
                                  "\n"
                                  "  -h, --help           bu yardımı yazar ve çıkar\n"
                                  "  -v, --version        adı ve sürümü yazar ve çıkar\n"
                                  "\n"
                                  "Qt'nin standart seçenekleri de geçerlidir, örneğin:\n"
                                  "  -platform AD         pencereyi bu Qt platform eklentisiyle açar\n"
                                  "                       (xcb, wayland, offscreen, ...)\n"
                                  "  -style AD            pencereyi bu arayüz biçemiyle çizer (fusion, ...)\n"
                                  "  -stylesheet DOSYA    bu Qt biçem sayfasını uygular\n"
                                  "  -display EKRAN       pencerenin açılacağı X11 ekranı\n"
                                  "\n"
                                  "Ondalık ayırıcıyı yerel ayar (LC_ALL, LC_NUMERIC, LANG), bu iletilerin\n"
                                  "dilini LANGUAGE, LC_ALL, LC_MESSAGES ve LANG belirler.\n"
                                  "Tuşlar için bkz. hesap-makinesi(1).\n");
#else
    // Windows' Qt has no X11 or Wayland, the regional settings give the
    // decimal mark, and there is no manual page.
    QTest::newRow("en_US") << kEnglish
                           << QStringLiteral(
                                  "Usage: hesap-makinesi [OPTION]...\n"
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
    // Holds the same options as the Windows English text above, in the same order.
    QTest::newRow("tr_TR") << kTurkish
                           << QStringLiteral(
                                  "Kullanım: hesap-makinesi [SEÇENEK]...\n"
                                  "Tuş yazıları Türkçe olan bir masaüstü hesap makinesi: genişletilmiş\n"
                                  "duyarlıkta aritmetik ve bilimsel tuşlar, 2, 8, 10 ve 16 tabanları arasında\n"
                                  "dönüşüm.\n"
                                  "\n"
                                  "  -h, --help           bu yardımı yazar ve çıkar\n"
                                  "  -v, --version        adı ve sürümü yazar ve çıkar\n"
                                  "\n"
                                  "Qt'nin standart seçenekleri de geçerlidir, örneğin:\n"
                                  "  -style AD            pencereyi bu arayüz biçemiyle çizer\n"
                                  "                       (windowsvista, windows, fusion)\n"
                                  "  -stylesheet DOSYA    bu Qt biçem sayfasını uygular\n"
                                  "  -platform windows:darkmode=1\n"
                                  "                       Windows koyu moddayken başlık çubuğunu koyu çizer\n"
                                  "\n"
                                  "Ondalık ayırıcıyı Windows'un bölge ayarları (Denetim Masası, Bölge),\n"
                                  "bu iletilerin dilini tanımlıysa LANGUAGE, LC_ALL, LC_MESSAGES ya da LANG,\n"
                                  "değilse Windows'un görüntü dili belirler.\n");
#endif
    // No catalogue of their own: English.
    QTest::newRow("C") << QLocale::c() << QString();
    // A language without a translation must fall back to English, not to Turkish or to an empty
    // text.
    QTest::newRow("de_DE") << QLocale(QLocale::German, QLocale::Germany) << QString();
}

// Checks the exact help in each locale, then that the version line stays the same in it.
void CommandLineTest::helpText()
{
    QFETCH(QLocale, locale);
    QFETCH(QString, expected);
    const Outcome outcome = Read({"--help"}, locale);
    QCOMPARE(outcome.Status, 0);
    QCOMPARE(outcome.Err, QString());
    // For C and de_DE expected is empty, so the text is compared with a second reading under
    // Read's default locale, kEnglish.
    QCOMPARE(outcome.Out, expected.isEmpty() ? Read({"--help"}).Out : expected);
    // Counts UTF-16 units, not bytes, so a letter such as ş counts as one. Translated lines have
    // to keep to the same width as the English ones.
    for (const QString& line : outcome.Out.split(u'\n'))
        QVERIFY2(line.size() <= 79, qPrintable(line));
    // The version line is a name and a number in every language.
    QCOMPARE(Read({"--version"}, locale).Out, kVersionLine);
}

// Covers the three kinds of complaint in translation, with arguments whose own characters mustn't
// be altered on the way.
void CommandLineTest::badCommandLineInTurkish_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("complaint");
    QTest::newRow("unknown option") << QStringList{"--sürüm"} << "bilinmeyen seçenek '--sürüm'";
    QTest::newRow("an argument") << QStringList{"hesap.txt"} << "beklenmeyen argüman 'hesap.txt'";
    // Turkish puts the option before the words about it, so the message can't be built by adding
    // the name at the end.
    QTest::newRow("value missing") << QStringList{"-style"} << "'-style' seçeneği bir değer ister";
    // An argument that looks like a placeholder is shown as typed.
    QTest::newRow("%1 in the argument") << QStringList{"%1%2"} << "beklenmeyen argüman '%1%2'";
}

// Only the wording changes with the language: the status is still 1, and the program's name still
// leads the line. The hint is spelled out here because kTryHelp is English.
void CommandLineTest::badCommandLineInTurkish()
{
    QFETCH(QStringList, arguments);
    QFETCH(QString, complaint);
    const Outcome outcome = Read(arguments, kTurkish);
    QCOMPARE(outcome.Status, 1);
    QCOMPARE(outcome.Out, QString());
    QCOMPARE(outcome.Err, "hesap-makinesi: " + complaint + "\nSeçenekler için 'hesap-makinesi --help' yazın.\n");
}

// Runs under a QCoreApplication, so the test needs no display, just as the command line is read
// before there is one.
QTEST_GUILESS_MAIN(CommandLineTest)
#include "CommandLineTest.moc"
