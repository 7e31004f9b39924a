// The command line, read before Qt starts: --help, --version, Qt's own
// options passed over, and what counts as a bad command line.

#include <QTest>

#include <vector>

#include "CommandLine.h"

namespace {

const QString kVersionLine = QStringLiteral("hesap-makinesi " HM_VERSION "\n");
const QString kTryHelp = QStringLiteral("Try 'hesap-makinesi --help' for the options.\n");
constexpr int kWindowOpens = -1;

// What the program would do and print, in QString so QCOMPARE shows it.
struct Outcome {
    int Status;
    QString Out;
    QString Err;
};

Outcome Read(const QStringList& arguments)
{
    std::vector<QByteArray> bytes{"hesap-makinesi"};
    for (const QString& argument : arguments)
        bytes.push_back(argument.toUtf8());
    std::vector<const char*> argv;
    for (const QByteArray& b : bytes)
        argv.push_back(b.constData());
    argv.push_back(nullptr);
    const CommandLineAnswer answer = ReadCommandLine(int(bytes.size()), argv.data());
    return {answer.ExitStatus.value_or(kWindowOpens), QString::fromStdString(answer.Out),
            QString::fromStdString(answer.Err)};
}

} // namespace

class CommandLineTest : public QObject {
    Q_OBJECT

private slots:
    void helpAndVersion_data();
    void helpAndVersion();
    void windowOpens_data();
    void windowOpens();
    void badCommandLine_data();
    void badCommandLine();
};

void CommandLineTest::helpAndVersion_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<bool>("help"); // otherwise the version
    QTest::newRow("--help") << QStringList{"--help"} << true;
    QTest::newRow("-h") << QStringList{"-h"} << true;
    QTest::newRow("--version") << QStringList{"--version"} << false;
    QTest::newRow("-v") << QStringList{"-v"} << false;
    QTest::newRow("after Qt options") << QStringList{"-platform", "xcb", "-reverse", "--version"} << false;
    QTest::newRow("the first decides") << QStringList{"--help", "--version", "--bogus"} << true;
}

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
    for (const char* option : {"-h, --help", "-v, --version", "-platform NAME", "-style NAME"})
        QVERIFY2(out.contains(QLatin1String(option)), option);
    for (const QString& line : out.split(u'\n'))
        QVERIFY2(line.size() <= 79, qPrintable(line));
}

void CommandLineTest::windowOpens_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::newRow("none") << QStringList{};
    QTest::newRow("Qt options with their values")
        << QStringList{"-platform", "offscreen", "-style", "fusion", "-display", ":1", "-session", "1a2b",
                       "-qwindowgeometry", "460x300+0+0", "-reverse", "-widgetcount"};
    QTest::newRow("two dashes") << QStringList{"--platform", "wayland", "--reverse"};
    QTest::newRow("values after '='")
        << QStringList{"-style=fusion", "--stylesheet=a.qss", "-qmljsdebugger=port:3768"};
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

void CommandLineTest::badCommandLine_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("complaint");
    QTest::newRow("misspelt") << QStringList{"--verison"} << "unknown option '--verison'";
    QTest::newRow("before --help") << QStringList{"-x", "--help"} << "unknown option '-x'";
    // Qt reads "-platform=offscreen" as no option at all.
    QTest::newRow("'=' where Qt takes none") << QStringList{"-platform=offscreen"}
                                             << "unknown option '-platform=offscreen'";
    QTest::newRow("--help with a value") << QStringList{"--help=all"} << "unknown option '--help=all'";
    QTest::newRow("a file") << QStringList{"sums.txt"} << "unexpected argument 'sums.txt'";
    QTest::newRow("a lone dash") << QStringList{"-"} << "unexpected argument '-'";
    QTest::newRow("empty") << QStringList{""} << "unexpected argument ''";
    QTest::newRow("value missing") << QStringList{"-reverse", "-platform"} << "option '-platform' needs a value";
}

void CommandLineTest::badCommandLine()
{
    QFETCH(QStringList, arguments);
    QFETCH(QString, complaint);
    const Outcome outcome = Read(arguments);
    QCOMPARE(outcome.Status, 1);
    QCOMPARE(outcome.Out, QString());
    QCOMPARE(outcome.Err, "hesap-makinesi: " + complaint + "\n" + kTryHelp);
}

QTEST_GUILESS_MAIN(CommandLineTest)
#include "CommandLineTest.moc"
