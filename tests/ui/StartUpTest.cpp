// Start-up: whether there is a display to open the window on, and the
// DecimalMark read from a locale.

#include <QLocale>
#include <QTest>

#include <vector>

#include "StartUp.h"

namespace {

const char* const kDisplayVariables[] = {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"};

} // namespace

class StartUpTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();

    void hasDisplay_data();
    void hasDisplay();
    void localeDecimalMark_data();
    void localeDecimalMark();

private:
    QList<QByteArray> saved_;
};

void StartUpTest::initTestCase()
{
    for (const char* name : kDisplayVariables)
        saved_ << qgetenv(name);
}

void StartUpTest::cleanupTestCase()
{
    for (int i = 0; i < 3; ++i)
        qputenv(kDisplayVariables[i], saved_[i]);
}

void StartUpTest::hasDisplay_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QStringList>("environment"); // DISPLAY, WAYLAND_DISPLAY, QT_QPA_PLATFORM
    QTest::addColumn<bool>("expected");
    const QStringList none{"", "", ""};
    QTest::newRow("nothing") << QStringList{} << none << false;
    QTest::newRow("X11") << QStringList{} << QStringList{":0", "", ""} << true;
    QTest::newRow("Wayland") << QStringList{} << QStringList{"", "wayland-0", ""} << true;
    QTest::newRow("QT_QPA_PLATFORM") << QStringList{} << QStringList{"", "", "offscreen"} << true;
    QTest::newRow("-platform") << QStringList{"-platform", "offscreen"} << none << true;
    QTest::newRow("--platform") << QStringList{"--platform", "vnc"} << none << true;
    QTest::newRow("-platform without a name") << QStringList{"-platform"} << none << false;
    QTest::newRow("other arguments") << QStringList{"-style", "fusion"} << none << false;
}

void StartUpTest::hasDisplay()
{
    QFETCH(QStringList, arguments);
    QFETCH(QStringList, environment);
    QFETCH(bool, expected);
    for (int i = 0; i < 3; ++i) {
        if (environment[i].isEmpty())
            qunsetenv(kDisplayVariables[i]);
        else
            qputenv(kDisplayVariables[i], environment[i].toUtf8());
    }
    std::vector<QByteArray> bytes{"hesap-makinesi"};
    for (const QString& argument : arguments)
        bytes.push_back(argument.toUtf8());
    std::vector<char*> argv;
    for (QByteArray& b : bytes)
        argv.push_back(b.data());
    argv.push_back(nullptr);
    QCOMPARE(HasDisplay(int(bytes.size()), argv.data()), expected);
}

void StartUpTest::localeDecimalMark_data()
{
    QTest::addColumn<QLocale>("locale");
    QTest::addColumn<QString>("point");
    QTest::addColumn<char>("mark");
    QTest::newRow("tr_TR") << QLocale(QLocale::Turkish, QLocale::Turkey) << "," << ',';
    QTest::newRow("de_DE") << QLocale(QLocale::German, QLocale::Germany) << "," << ',';
    QTest::newRow("en_US") << QLocale(QLocale::English, QLocale::UnitedStates) << "." << '.';
    QTest::newRow("C") << QLocale::c() << "." << '.';
    // U+066B ARABIC DECIMAL SEPARATOR: one character, two bytes in UTF-8.
    QTest::newRow("ar_EG") << QLocale(QLocale::Arabic, QLocale::Egypt) << QString(QChar(0x066B)) << '.';
}

void StartUpTest::localeDecimalMark()
{
    QFETCH(QLocale, locale);
    QFETCH(QString, point);
    QFETCH(char, mark);
    QCOMPARE(locale.decimalPoint(), point);
    QCOMPARE(LocaleDecimalMark(locale), mark);
}

QTEST_GUILESS_MAIN(StartUpTest)
#include "StartUpTest.moc"
