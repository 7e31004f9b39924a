// The window's keyboard: shortcuts for the operator keys, the sign rule,
// typing that reaches the display from a focused key, Escape, the keypad,
// copying, the double click, and pasted text cut at its first line break.

#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QDropEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QLocale>
#include <QMenu>
#include <QMimeData>
#include <QPushButton>
#include <QTest>

#include <algorithm>
#include <memory>

#include "Accessibility.h"
#include "BoxRecorder.h"
#include "Insertion.h"
#include "KeyTable.h"
#include "Unit1.h"

namespace {

constexpr int kPlus = 13;
constexpr int kEquals = 26;
constexpr int kSquare = 18;

// Keys by name in a step; any other step is typed character by character.
struct NamedKey {
    const char* Name;
    Qt::Key Key;
    Qt::KeyboardModifiers Modifiers;
    const char* Text;
};
const NamedKey kNamedKeys[] = {
    {"Return", Qt::Key_Return, Qt::NoModifier, "\r"},
    {"Shift+Return", Qt::Key_Return, Qt::ShiftModifier, "\r"},
    {"Enter", Qt::Key_Enter, Qt::KeypadModifier, "\r"},
    {"Escape", Qt::Key_Escape, Qt::NoModifier, "\x1b"},
    {"Space", Qt::Key_Space, Qt::NoModifier, " "},
    {"Tab", Qt::Key_Tab, Qt::NoModifier, "\t"},
    {"Backspace", Qt::Key_Backspace, Qt::NoModifier, "\b"},
    {"Delete", Qt::Key_Delete, Qt::NoModifier, ""},
    {"Left", Qt::Key_Left, Qt::NoModifier, ""},
    {"Shift+Left", Qt::Key_Left, Qt::ShiftModifier, ""},
    {"Home", Qt::Key_Home, Qt::NoModifier, ""},
    {"End", Qt::Key_End, Qt::NoModifier, ""},
    {"Ctrl+A", Qt::Key_A, Qt::ControlModifier, "\x01"},
    {"Ctrl++", Qt::Key_Plus, Qt::ControlModifier, "+"},
    {"KP+", Qt::Key_Plus, Qt::KeypadModifier, "+"},
    {"KP-", Qt::Key_Minus, Qt::KeypadModifier, "-"},
    {"KP*", Qt::Key_Asterisk, Qt::KeypadModifier, "*"},
    {"KP/", Qt::Key_Slash, Qt::KeypadModifier, "/"},
    {"KP7", Qt::Key_7, Qt::KeypadModifier, "7"},
    // The keypad's decimal key as a US layout gives it, and a Turkish one.
    {"KP.", Qt::Key_Period, Qt::KeypadModifier, "."},
    {"KP,", Qt::Key_Comma, Qt::KeypadModifier, ","},
};

// The ways text is put into the display from outside.

} // namespace

class KeyboardTest : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void typing_data();
    void typing();
    void shortcutPressesItsKey_data();
    void shortcutPressesItsKey();
    void keypadTypesTheDecimalMark_data();
    void keypadTypesTheDecimalMark();
    void heldShortcutPressesOnce();
    void escapeLetsGoOfAHeldKey();
    void copy_data();
    void copy();
    void doubleClickSelectsTheNumber();
    void pasteEndsAtTheLineBreak_data();
    void pasteEndsAtTheLineBreak();

private:
    void OpenWindow(const QLocale& locale);
    void Step(const QString& step);
    QString Display() const { return form->Edit1->text(); }
    QWidget* Focus(int focus) const { return focus ? static_cast<QWidget*>(form->Button(focus)) : form->Edit1; }

    std::unique_ptr<TForm1> form;
    BoxRecorder boxes;
};

void KeyboardTest::init()
{
    OpenWindow(QLocale(QLocale::Turkish, QLocale::Turkey));
}

// A fresh window, which reads its DecimalMark from locale as it is made.
void KeyboardTest::OpenWindow(const QLocale& locale)
{
    form.reset();
    QLocale::setDefault(locale);
    boxes.Shown.clear();
    form = std::make_unique<TForm1>();
    form->SetBoxShower(boxes.Shower());
    form->show();
    form->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(form.get()));
}

void KeyboardTest::cleanup()
{
    form.reset();
    QLocale::setDefault(QLocale::c());
    QGuiApplication::clipboard()->clear();
    QVERIFY(QApplication::topLevelWidgets().isEmpty());
}

// "click N" clicks Button<N> (which takes the focus, as a mouse click
// gives it); a key's name presses it; anything else is typed. Every press
// goes to the control that has the focus at that moment.
void KeyboardTest::Step(const QString& step)
{
    if (step.startsWith(QStringLiteral("click "))) {
        QPushButton* key = form->Button(step.mid(6).toInt());
        QVERIFY(key);
        QTest::mouseClick(key, Qt::LeftButton);
        return;
    }
    const auto named = std::find_if(std::begin(kNamedKeys), std::end(kNamedKeys),
                                    [&](const NamedKey& k) { return step == QLatin1String(k.Name); });
    if (named != std::end(kNamedKeys)) {
        QTest::sendKeyEvent(QTest::Click, QApplication::focusWidget(), named->Key, QString::fromLatin1(named->Text),
                            named->Modifiers);
        return;
    }
    for (const QChar c : step)
        QTest::keyClick(QApplication::focusWidget(), c.toLatin1());
}

void KeyboardTest::typing_data()
{
    // From a fresh window, the steps with the focus first on `focus` (0: the
    // display), then wherever they leave it.
    QTest::addColumn<int>("focus");
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<QString>("display");
    QTest::addColumn<bool>("displayFocused");
    using L = QStringList;

    // Operators typed into the display press their keys.
    QTest::newRow("7+3 Return") << 0 << L{"7+3", "Return"} << "10" << true;
    QTest::newRow("8-3 Return") << 0 << L{"8-3", "Return"} << "5" << true;
    QTest::newRow("6*7=") << 0 << L{"6*7="} << "42" << true;
    QTest::newRow("2^10 Enter") << 0 << L{"2^10", "Enter"} << "1024" << true;
    QTest::newRow("7%3=") << 0 << L{"7%3="} << "1" << true;
    QTest::newRow("5!") << 0 << L{"5!"} << "120" << true;
    QTest::newRow("9/2=+1=") << 0 << L{"9/2=+1="} << "5,5" << true;
    QTest::newRow("12+3==") << 0 << L{"12+3=="} << "27" << true;
    QTest::newRow("a key of the keypad") << 0 << L{"9", "KP-", "4", "Enter"} << "5" << true;
    QTest::newRow("keypad x and /") << 0 << L{"6", "KP*", "7", "Enter", "KP/", "KP7", "Return"} << "6" << true;
    QTest::newRow("keypad + then Return") << 0 << L{"1", "KP+", "2", "Return"} << "3" << true;

    // The sign of the number being typed stays text.
    QTest::newRow("-5 on an empty display") << 0 << L{"-5"} << "-5" << true;
    QTest::newRow("+5 on an empty display") << 0 << L{"+5"} << "+5" << true;
    QTest::newRow("-5*2=") << 0 << L{"-5*2="} << "-10" << true;
    QTest::newRow("1E-3 typed") << 0 << L{"1E-3"} << "1E-3" << true;
    QTest::newRow("1E-3+1=") << 0 << L{"1E-3+1="} << "1,001" << true;
    QTest::newRow("2E+5/2=") << 0 << L{"2E+5/2="} << "100000" << true;
    QTest::newRow("2e-1*10=") << 0 << L{"2e-1*10="} << "2" << true;
    QTest::newRow("1E5-5=: E not before the caret") << 0 << L{"1E5-5="} << "99995" << true;
    QTest::newRow("- with the caret at the start") << 0 << L{"12", "Home", "-", "2="} << "10" << true;
    QTest::newRow("- after an E left of the caret") << 0 << L{"1E3", "Left", "-"} << "1E-3" << true;
    QTest::newRow("- over the whole display selected") << 0 << L{"15", "Ctrl+A", "-7"} << "-7" << true;
    QTest::newRow("- over a selection after an E") << 0 << L{"1E5", "Shift+Left", "-"} << "1E-" << true;
    QTest::newRow("- over part of the display") << 0 << L{"15", "Shift+Left", "-"} << "" << true;

    // What is not a shortcut is typed as before.
    QTest::newRow("x, a space and letters are text") << 0 << L{"3x a", "Space", "g"} << "3x a g" << true;
    QTest::newRow("Ctrl++ is no shortcut") << 0 << L{"3", "Ctrl++"} << "3" << true;
    QTest::newRow("Shift+Return is not =") << 0 << L{"3", "Shift+Return"} << "3" << true;
    QTest::newRow("Escape presses Temizle, the + stays") << 0 << L{"7+5", "Escape", "3="} << "10" << true;

    // From a focused key: typing goes on in the display.
    QTest::newRow("typed after a click") << 0 << L{"click 9", "2+3", "Return"} << "15" << true;
    QTest::newRow("- after a click on +") << 0 << L{"click 9", "click 13", "-2", "Return"} << "-1" << true;
    QTest::newRow("+ after a click on E") << 0 << L{"click 9", "click 46", "+2"} << "1E+2" << true;
    QTest::newRow("- after a click on 2 presses -") << 0 << L{"click 8", "-"} << "" << false;
    QTest::newRow("letters in either case") << kPlus << L{"Abf,.9"} << "Abf,.9" << true;
    QTest::newRow("other letters stay with the key") << kPlus << L{"xg"} << "" << false;
    QTest::newRow("Backspace") << 0 << L{"click 9", "click 8", "Backspace"} << "1" << true;
    QTest::newRow("Delete after Home") << 0 << L{"click 9", "click 8", "Home", "Delete"} << "2" << true;
    QTest::newRow("Home then a digit") << 0 << L{"click 9", "click 8", "Home", "3"} << "312" << true;
    QTest::newRow("Ctrl+A then a digit") << 0 << L{"click 9", "click 8", "Ctrl+A", "5"} << "5" << true;
    QTest::newRow("Escape") << 0 << L{"click 9", "Escape"} << "" << false;
    QTest::newRow("Space presses the key") << 0 << L{"click 9", "Space"} << "11" << false;
    QTest::newRow("Tab moves on") << 0 << L{"click 9", "Tab", "Space", "5"} << "1,5" << true;
    QTest::newRow("Return presses =") << 0 << L{"click 9", "click 13", "click 8", "Return"} << "3" << false;
}

void KeyboardTest::typing()
{
    QFETCH(int, focus);
    QFETCH(QStringList, steps);
    QFETCH(QString, display);
    QFETCH(bool, displayFocused);
    Focus(focus)->setFocus();
    for (const QString& step : steps)
        Step(step);
    QCOMPARE(Display(), display);
    QCOMPARE(QApplication::focusWidget() == form->Edit1, displayFocused);
    QVERIFY(boxes.Shown.isEmpty());
}

void KeyboardTest::keypadTypesTheDecimalMark_data()
{
    // In a fresh window under `locale`, the focus first on `focus` (0: the
    // display).
    QTest::addColumn<QString>("locale");
    QTest::addColumn<int>("focus");
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<QString>("display");
    using L = QStringList;
    QTest::newRow("tr_TR, keypad .") << "tr_TR" << 0 << L{"3", "KP.", "5"} << "3,5";
    QTest::newRow("tr_TR, keypad ,") << "tr_TR" << 0 << L{"3", "KP,", "5"} << "3,5";
    QTest::newRow("en_US, keypad .") << "en_US" << 0 << L{"3", "KP.", "5"} << "3.5";
    QTest::newRow("en_US, keypad ,") << "en_US" << 0 << L{"3", "KP,", "5"} << "3.5";
    QTest::newRow("tr_TR, keypad . from a key") << "tr_TR" << 0 << L{"click 9", "KP.", "5"} << "1,5";
    QTest::newRow("tr_TR, keypad . over a selection") << "tr_TR" << 0 << L{"12", "Shift+Left", "KP."} << "1,";
    // The main keys' marks stay as typed: a "." may group thousands.
    QTest::newRow("tr_TR, main .") << "tr_TR" << 0 << L{"3.5"} << "3.5";
    QTest::newRow("en_US, main ,") << "en_US" << 0 << L{"3,5"} << "3,5";
}

void KeyboardTest::keypadTypesTheDecimalMark()
{
    QFETCH(QString, locale);
    QFETCH(int, focus);
    QFETCH(QStringList, steps);
    QFETCH(QString, display);
    OpenWindow(QLocale(locale));
    Focus(focus)->setFocus();
    for (const QString& step : steps)
        Step(step);
    QCOMPARE(Display(), display);
    QCOMPARE(QApplication::focusWidget(), form->Edit1);
    QVERIFY(boxes.Shown.isEmpty());
}

void KeyboardTest::shortcutPressesItsKey_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QByteArray>("caption");
    QTest::addColumn<int>("focus");
    // Each character, or named key (kNamedKeys), with the caption of the key
    // it is to press.
    const std::pair<const char*, const char*> shortcuts[] = {
        {"+", "+"}, {"-", "-"},      {"*", "x"},     {"/", "/"},   {"^", "^"},   {"%", "%"},   {"!", "x!"},
        {"=", "="}, {"Return", "="}, {"Enter", "="}, {"KP+", "+"}, {"KP*", "x"}, {"KP/", "/"}, {"Escape", "Temizle"},
    };
    for (const auto& [typed, caption] : shortcuts) {
        QTest::addRow("%s in the display", typed) << typed << QByteArray(caption) << 0;
        QTest::addRow("%s on the key 1", typed) << typed << QByteArray(caption) << 9;
    }
}

// A shortcut leaves the window as a click on its key does: the display, the
// registers, the boxes and what a screen reader is told. Starting from "6"
// after "2" "+", so "=" has an operation to do.
void KeyboardTest::shortcutPressesItsKey()
{
    QFETCH(QString, typed);
    QFETCH(QByteArray, caption);
    QFETCH(int, focus);
    const KeyRow* row = FindKeyRow(std::string_view(caption.constData()));
    QVERIFY(row);
    auto run = [&](TForm1& window, BoxRecorder& shown, bool click) {
        window.SetBoxShower(shown.Shower());
        window.Edit1->setText(QStringLiteral("2"));
        window.Button(kPlus)->click();
        window.Edit1->setText(QStringLiteral("6"));
        if (click) {
            window.Button(row->Control)->click();
        } else {
            QWidget* target = focus ? static_cast<QWidget*>(window.Button(focus)) : window.Edit1;
            target->setFocus();
            Step(typed);
        }
    };
    run(*form, boxes, false);
    TForm1 clicked;
    BoxRecorder clickedBoxes;
    run(clicked, clickedBoxes, true);

    QCOMPARE(Display(), clicked.Edit1->text());
    QCOMPARE(form->State.PendingOp, clicked.State.PendingOp);
    QCOMPARE(form->State.FirstOperand, clicked.State.FirstOperand);
    QCOMPARE(form->State.SecondOperand, clicked.State.SecondOperand);
    QCOMPARE(boxes.Shown.size(), clickedBoxes.Shown.size());
    const auto* announcer = form->findChild<Announcer*>();
    const auto* clickedAnnouncer = clicked.findChild<Announcer*>();
    QVERIFY(announcer && clickedAnnouncer);
    QCOMPARE(announcer->Text(), clickedAnnouncer->Text());
}

void KeyboardTest::heldShortcutPressesOnce()
{
    // Three presses of a held key: the first and two auto-repeated ones.
    auto hold = [this](Qt::Key key, const QString& text) {
        for (int repeat = 0; repeat < 3; ++repeat) {
            QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, text, repeat > 0);
            QCoreApplication::sendEvent(form->Edit1, &press);
        }
    };
    // "+" once, though the display it leaves empty would take a sign.
    form->Edit1->setText(QStringLiteral("5"));
    hold(Qt::Key_Plus, QStringLiteral("+"));
    QCOMPARE(Display(), QString());
    QCOMPARE(form->State.PendingOp, '+');
    // A sign is typed once.
    hold(Qt::Key_Minus, QStringLiteral("-"));
    QCOMPARE(Display(), QStringLiteral("-"));
    // Return every time, each repeating the sum: 5 + 1, 5 + 6, 5 + 11.
    form->Edit1->setText(QStringLiteral("1"));
    hold(Qt::Key_Return, QStringLiteral("\r"));
    QCOMPARE(Display(), QStringLiteral("16"));
    QVERIFY(boxes.Shown.isEmpty());
}

void KeyboardTest::escapeLetsGoOfAHeldKey()
{
    // Space down on "1", then Escape: the key is let go without a click, as
    // before, and "Temizle" is not pressed.
    form->Edit1->setText(QStringLiteral("7"));
    QPushButton* one = form->Button(9);
    one->setFocus();
    QTest::keyPress(one, Qt::Key_Space);
    QVERIFY(one->isDown());
    // Nor does a shortcut act while the key is held down.
    QTest::keyClick(one, '+');
    QCOMPARE(form->State.PendingOp, '\0');
    QTest::keyClick(one, Qt::Key_Escape);
    QTest::keyRelease(one, Qt::Key_Space);
    QVERIFY(!one->isDown());
    QCOMPARE(Display(), QStringLiteral("7"));
}

void KeyboardTest::copy_data()
{
    QTest::addColumn<int>("focus");
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<int>("selected"); // from the start of "123,45"
    QTest::addColumn<QString>("copied");
    const int ctrlC[] = {Qt::Key_C, Qt::ControlModifier};
    const int ctrlInsert[] = {Qt::Key_Insert, Qt::ControlModifier};
    QTest::newRow("Ctrl+C in the display") << 0 << ctrlC[0] << ctrlC[1] << 0 << "123,45";
    QTest::newRow("Ctrl+Insert in the display") << 0 << ctrlInsert[0] << ctrlInsert[1] << 0 << "123,45";
    QTest::newRow("Ctrl+C on =") << kEquals << ctrlC[0] << ctrlC[1] << 0 << "123,45";
    QTest::newRow("Ctrl+Insert on 1") << 9 << ctrlInsert[0] << ctrlInsert[1] << 0 << "123,45";
    QTest::newRow("Ctrl+C of a selection in the display") << 0 << ctrlC[0] << ctrlC[1] << 3 << "123";
}

void KeyboardTest::copy()
{
    QFETCH(int, focus);
    QFETCH(int, key);
    QFETCH(int, modifiers);
    QFETCH(int, selected);
    QFETCH(QString, copied);
    QGuiApplication::clipboard()->setText(QStringLiteral("before"));
    form->Edit1->setText(QStringLiteral("123,45"));
    if (selected)
        form->Edit1->setSelection(0, selected);
    QWidget* target = Focus(focus);
    target->setFocus();
    QTest::keyClick(target, Qt::Key(key), Qt::KeyboardModifiers(modifiers));
    QCOMPARE(QGuiApplication::clipboard()->text(), copied);
    QCOMPARE(QApplication::focusWidget(), target);
    QCOMPARE(Display(), QStringLiteral("123,45"));
}

void KeyboardTest::doubleClickSelectsTheNumber()
{
    const QString numbers[] = {QStringLiteral("123,45"), QStringLiteral("-1,5E-3"), QStringLiteral("1.5")};
    for (const QString& number : numbers) {
        form->Edit1->setText(number);
        form->Edit1->deselect();
        QTest::mouseDClick(form->Edit1, Qt::LeftButton, Qt::NoModifier, QPoint(8, 10));
        QCOMPARE(form->Edit1->selectedText(), number);
    }
    // What the double click selected is copied whole.
    QTest::keyClick(form->Edit1, Qt::Key_C, Qt::ControlModifier);
    QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("1.5"));
}

void KeyboardTest::pasteEndsAtTheLineBreak_data()
{
    QTest::addColumn<Insertion>("path");
    QTest::addColumn<QString>("inserted");
    QTest::addColumn<QString>("line");
    for (const auto& [path, name] : kInsertions) {
        const QString line = QStringLiteral("123");
        QTest::addRow("%s, LF", name) << path << line + u'\n' << line;
        QTest::addRow("%s, CR LF", name) << path << line + QStringLiteral("\r\n") << line;
        QTest::addRow("%s, CR", name) << path << line + u'\r' << line;
        QTest::addRow("%s, lines after it", name) << path << line + QStringLiteral("\n456\r\n7") << line;
        QTest::addRow("%s, a break first", name) << path << QStringLiteral("\n123") << QString();
    }
    // A whole display's worth and a break: no slower than Edit1's own paste.
    const QString full = QString(int(kDisplayLimit), u'7');
    QTest::addRow("Ctrl+V, a full display and LF") << Insertion::CtrlV << full + u'\n' << full;
}

// Each paste, then "x²": "123" squared is 15129. A paste that is one line
// and fits is Edit1's own (Unit1Test).
void KeyboardTest::pasteEndsAtTheLineBreak()
{
    QFETCH(Insertion, path);
    QFETCH(QString, inserted);
    QFETCH(QString, line);
    QLineEdit* edit = form->Edit1;
    edit->setFocus();
    QVERIFY(Insert(edit, path, inserted));
    QCOMPARE(Display().size(), line.size());
    QVERIFY(Display() == line);
    if (line != QStringLiteral("123"))
        return;
    form->Button(kSquare)->click();
    QCOMPARE(Display(), QStringLiteral("15129"));
    QVERIFY(boxes.Shown.isEmpty());
}

QTEST_MAIN(KeyboardTest)
#include "KeyboardTest.moc"
