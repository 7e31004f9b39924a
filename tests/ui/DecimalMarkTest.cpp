// The decimal mark: the rule that takes a separator of one ASCII character
// and '.' for any other, the locales' separators through it, and which
// native messages announce new regional settings (Windows' alone; the
// settings themselves are read under wine by tests/windows).

#include <QByteArray>
#include <QLocale>
#include <QTest>

#ifdef Q_OS_WIN
#include <windows.h>
#endif

#include "DecimalMark.h"

class DecimalMarkTest : public QObject {
    Q_OBJECT

private slots:
    void decimalMarkOf_data();
    void decimalMarkOf();
    void localeDecimalMark_data();
    void localeDecimalMark();
    void announcesRegionalSettings();
};

void DecimalMarkTest::decimalMarkOf_data()
{
    QTest::addColumn<QString>("separator");
    QTest::addColumn<char>("mark");
    QTest::newRow("\",\"") << "," << ',';
    QTest::newRow("\".\"") << "." << '.';
    QTest::newRow("\";\"") << ";" << ';';
    // The last ASCII character, and the first beyond.
    QTest::newRow("U+007F") << QString(QChar(0x7F)) << '\x7F';
    QTest::newRow("U+0080") << QString(QChar(0x80)) << '.';
    QTest::newRow("empty") << "" << '.';
    QTest::newRow("\",,\"") << ",," << '.';
    QTest::newRow("\"ab\"") << "ab" << '.';
    // Windows allows up to three characters.
    QTest::newRow("\", .\"") << ", ." << '.';
    // Latin-1, one byte there but two in UTF-8: U+00B7 MIDDLE DOT, U+00E9.
    QTest::newRow("U+00B7") << QString(QChar(0xB7)) << '.';
    QTest::newRow("U+00E9") << QString(QChar(0xE9)) << '.';
    // U+066B ARABIC DECIMAL SEPARATOR.
    QTest::newRow("U+066B") << QString(QChar(0x066B)) << '.';
}

void DecimalMarkTest::decimalMarkOf()
{
    QFETCH(QString, separator);
    QFETCH(char, mark);
    QCOMPARE(DecimalMarkOf(separator), mark);
}

void DecimalMarkTest::localeDecimalMark_data()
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

void DecimalMarkTest::localeDecimalMark()
{
    QFETCH(QLocale, locale);
    QFETCH(QString, point);
    QFETCH(char, mark);
    QCOMPARE(locale.decimalPoint(), point);
    QCOMPARE(LocaleDecimalMark(locale), mark);
}

// Only WM_SETTINGCHANGE for "intl", on Windows; nothing elsewhere.
void DecimalMarkTest::announcesRegionalSettings()
{
#ifdef Q_OS_WIN
    MSG msg{};
    msg.message = WM_SETTINGCHANGE;
    msg.lParam = reinterpret_cast<LPARAM>(L"intl");
    QVERIFY(AnnouncesRegionalSettings("windows_generic_MSG", &msg));
    QVERIFY(!AnnouncesRegionalSettings("windows_dispatcher_MSG", &msg));
    msg.lParam = reinterpret_cast<LPARAM>(L"intlx");
    QVERIFY(!AnnouncesRegionalSettings("windows_generic_MSG", &msg));
    msg.lParam = reinterpret_cast<LPARAM>(L"Policy");
    QVERIFY(!AnnouncesRegionalSettings("windows_generic_MSG", &msg));
    // A change that names no section.
    msg.lParam = 0;
    QVERIFY(!AnnouncesRegionalSettings("windows_generic_MSG", &msg));
    msg.message = WM_TIMECHANGE;
    msg.lParam = reinterpret_cast<LPARAM>(L"intl");
    QVERIFY(!AnnouncesRegionalSettings("windows_generic_MSG", &msg));
#else
    // The X11 event of a setting change, whatever it says, is no such message.
    const QByteArray event(32, '\0');
    QVERIFY(!AnnouncesRegionalSettings("xcb_generic_event_t", event.constData()));
    QVERIFY(!AnnouncesRegionalSettings("windows_generic_MSG", event.constData()));
#endif
}

QTEST_GUILESS_MAIN(DecimalMarkTest)
#include "DecimalMarkTest.moc"
