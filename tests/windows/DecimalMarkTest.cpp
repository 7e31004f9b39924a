// The decimal mark from Windows' regional settings, on the real windows
// platform: as the window starts, and when Windows announces a change made
// in this program or in another (hm_setting_change, as the Control Panel
// does). DecimalMark.sh sets sDecimal before each start.

#include <QApplication>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QTest>

#include <windows.h>

#include <memory>

#include "Unit1.h"

namespace {

// "1", the decimal key, "5", "+", "1", "=": 2.5 in the window's mark.
constexpr int kKeys[] = {9, 10, 5, 13, 9, 26};

QString TwoAndAHalf(TForm1& form)
{
    form.Edit1->clear();
    for (const int control : kKeys)
        form.Button(control)->click();
    return form.Edit1->text();
}

// Wine keeps the regional settings a process has read and sees no other
// process's change of them (wine 8.0): GetLocaleInfoEx goes on returning
// what it read first. Windows sees the change at once.
bool UnderWine()
{
    return GetProcAddress(GetModuleHandleW(L"ntdll.dll"), "wine_get_version") != nullptr;
}

} // namespace

class DecimalMarkTest : public QObject {
    Q_OBJECT

private slots:
    void atStartUp();
    void changedHere();
    void changedByAnotherProgram();
    void cleanup();

private:
    std::unique_ptr<TForm1> ShownForm();
};

std::unique_ptr<TForm1> DecimalMarkTest::ShownForm()
{
    auto form = std::make_unique<TForm1>();
    form->SetBoxShower([](QMessageBox&) {});
    form->show();
    // Wine may still be setting up its desktop.
    if (!QTest::qWaitForWindowExposed(form.get(), 20000))
        return nullptr;
    return form;
}

void DecimalMarkTest::cleanup()
{
    SetLocaleInfoW(LOCALE_USER_DEFAULT, LOCALE_SDECIMAL, L".");
}

// HM_EXPECTED_DISPLAY is what DecimalMark.sh's sDecimal is to give.
void DecimalMarkTest::atStartUp()
{
    const QString expected = qEnvironmentVariable("HM_EXPECTED_DISPLAY");
    if (expected.isEmpty())
        QSKIP("run by DecimalMark.sh, which sets the regional settings first");
    const auto form = ShownForm();
    QVERIFY(form);
    QCOMPARE(TwoAndAHalf(*form), expected);
}

void DecimalMarkTest::changedHere()
{
    const auto form = ShownForm();
    QVERIFY(form);
    for (const auto& [symbol, expected] : {std::pair{L";", ";"}, {L".", "."}, {L"ab", "."}, {L",", ","}}) {
        QVERIFY(SetLocaleInfoW(LOCALE_USER_DEFAULT, LOCALE_SDECIMAL, symbol));
        SendMessageTimeoutW(HWND_BROADCAST, WM_SETTINGCHANGE, 0, reinterpret_cast<LPARAM>(L"intl"), SMTO_ABORTIFHUNG,
                            5000, nullptr);
        QCOMPARE(TwoAndAHalf(*form), QStringLiteral("2%1").arg(QLatin1String(expected)) + u'5');
    }
}

void DecimalMarkTest::changedByAnotherProgram()
{
    const auto form = ShownForm();
    QVERIFY(form);
    QCOMPARE(TwoAndAHalf(*form), QStringLiteral("2.5"));
    QProcess change;
    change.start(QCoreApplication::applicationDirPath() + QStringLiteral("/hm_setting_change.exe"), {";"});
    // The broadcast waits for this window, which answers in the event loop.
    QTRY_COMPARE_WITH_TIMEOUT(change.state(), QProcess::NotRunning, 20000);
    QCOMPARE(change.exitCode(), 0);
    if (UnderWine())
        QEXPECT_FAIL("", "wine's GetLocaleInfoEx sees no other process's change of the regional settings", Continue);
    QCOMPARE(TwoAndAHalf(*form), QStringLiteral("2;5"));
}

QTEST_MAIN(DecimalMarkTest)
#include "DecimalMarkTest.moc"
