// The window: layout against the key table as drawn up for the calculator,
// tab order and the keyboard, the keys driving the engine, errors reaching
// the boxes, and what screen readers see.

#include <QAccessible>
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QDropEvent>
#include <QFontDatabase>
#include <QGroupBox>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QMenu>
#include <QMimeData>
#include <QPushButton>
#include <QStyle>
#include <QStyleOptionButton>
#include <QInputMethodEvent>
#include <QTest>
#include <QWindow>

#ifdef HM_MPFR_LIBRARY
#include <dlfcn.h>
#endif

#include <algorithm>
#include <iostream>
#include <iterator>
#include <memory>
#include <new>
#include <sstream>
#include <string>
#include <utility>

#include "BoxRecorder.h"
#include "Insertion.h"
#include "Dispatch.h"
#include "EntryKeys.h"
#include "DesktopEntry.h"
#include "Errors.h"
#include "Unit1.h"

namespace {

// Control is the number TForm1::Button takes, Caption is UTF-8, and Place is relative to
// GroupBox1. The order of the rows is checked as well: it is both the tab order and the stacking
// order.
struct LayoutRow {
    int Control;
    const char* Caption;
    QRect Place;
};

// Written out from the calculator's key table, independently of
// ui/keys/KeyTable.cpp, in tab order.
const LayoutRow kLayout[] = {
    {1, "9", {16, 64, 33, 33}},
    {2, "8", {48, 64, 33, 33}},
    {3, "7", {80, 64, 33, 33}},
    {4, "6", {16, 96, 33, 33}},
    {5, "5", {48, 96, 33, 33}},
    {6, "4", {80, 96, 33, 33}},
    {7, "3", {16, 128, 33, 33}},
    {8, "2", {48, 128, 33, 33}},
    {9, "1", {80, 128, 33, 33}},
    {10, ",", {16, 160, 33, 33}},
    {11, "0", {48, 160, 33, 33}},
    {12, "+/-", {80, 160, 33, 33}},
    {13, "+", {120, 128, 33, 33}},
    {14, "-", {152, 128, 33, 33}},
    {15, "x", {120, 160, 33, 33}},
    {16, "/", {152, 160, 33, 33}},
    {17, "x!", {336, 184, 33, 33}},
    {18, "x\xC2\xB2", {368, 184, 33, 33}},
    {19, "x\xC2\xB3", {400, 184, 33, 33}},
    {20, "k\xC3\xB6k", {336, 216, 33, 33}},
    {21, "sin", {224, 184, 49, 33}},
    {22, "cos", {272, 184, 49, 33}},
    {23, "tan", {224, 216, 49, 33}},
    {25, "Temizle", {120, 112, 97, 17}},
    {26, "=", {184, 128, 33, 65}},
    {27, "%", {400, 216, 33, 33}},
    {28, "Programlayanlar", {64, 240, 105, 17}},
    {30, "2lik - 8lik", {224, 16, 97, 25}},
    {31, "2lik - 16l\xC4\xB1k", {224, 64, 97, 25}},
    {33, "8lik - 10luk", {336, 40, 97, 25}},
    {35, "10luk - 8lik", {224, 128, 97, 25}},
    {36, "10luk - 2lik", {224, 104, 97, 25}},
    {37, "10luk - 16l\xC4\xB1k", {224, 152, 97, 25}},
    {38, "16l\xC4\xB1k - 2lik", {336, 104, 97, 25}},
    {40, "16l\xC4\xB1k - 10luk", {336, 152, 97, 25}},
    {24, "cot", {272, 216, 49, 33}},
    {41, "^", {368, 216, 33, 33}},
    {42, "A", {120, 64, 33, 25}},
    {43, "B", {152, 64, 33, 25}},
    {44, "C", {184, 64, 33, 25}},
    {45, "D", {120, 88, 33, 25}},
    {46, "E", {152, 88, 33, 25}},
    {48, "F", {184, 88, 33, 25}},
    {39, "16l\xC4\xB1k - 8lik", {336, 128, 97, 25}},
    {29, "2lik - 10luk", {224, 40, 97, 25}},
    {32, "8lik - 2lik", {336, 16, 97, 25}},
    {34, "8lik - 16l\xC4\xB1k", {336, 64, 97, 25}},
};

// What a screen reader says after the caption; the other keys say nothing more.
const std::pair<int, const char*> kSpoken[] = {
    {10, "ondalık ayırıcı"},
    {12, "işaret değiştir"},
    {13, "artı"},
    {14, "eksi"},
    {15, "çarpı"},
    {16, "bölü"},
    {21, "sinüs"},
    {22, "kosinüs"},
    {23, "tanjant"},
    {24, "kotanjant"},
    {26, "eşittir"},
    {17, "faktöriyel"},
    {18, "kare"},
    {19, "küp"},
    {20, "karekök"},
    {27, "bölümden kalan"},
    {41, "üs al"},
    {30, "ikilikten sekizliğe çevir"},
    {29, "ikilikten onluğa çevir"},
    {31, "ikilikten on altılığa çevir"},
    {32, "sekizlikten ikiliğe çevir"},
    {33, "sekizlikten onluğa çevir"},
    {34, "sekizlikten on altılığa çevir"},
    {36, "onluktan ikiliğe çevir"},
    {35, "onluktan sekizliğe çevir"},
    {37, "onluktan on altılığa çevir"},
    {38, "on altılıktan ikiliğe çevir"},
    {39, "on altılıktan sekizliğe çevir"},
    {40, "on altılıktan onluğa çevir"},
};

// These are control numbers as in kLayout, not the digits or signs on the keys: Button9, for one,
// carries "1".
constexpr int kEquals = 26;
constexpr int kPlus = 13;
constexpr int kDivide = 16;
constexpr int kSquare = 18;
constexpr int kHexToBin = 38;
// The most characters the display holds, 1024 x 1024. The same number is written out in the
// message that keyPastTheLimitShowsTheErrorBox expects, so the two change together.
constexpr int kLimit = 1048576;

// The ways a user inserts text into the display.

} // namespace

class Unit1Test : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    // First: it needs a process that has computed nothing yet.
    void mpfrLoadsAtTheFirstComputation();
    void windowAtStart();
    void keyLayout_data();
    void keyLayout();
    void keysStackInTableOrder();
    void captionsFitTheirKeys();
    void tabFollowsTheTable();
    void keyboard_data();
    void keyboard();
    void enterShowsErrorsLikeAClick();
    void keyOperation_data();
    void keyOperation();
    void sequences_data();
    void sequences();
    void typedTextIsUsed();
    void displayTextIsUnshaped_data();
    void displayTextIsUnshaped();
    void errorShowsTheErrorBox();
    void divisionByZeroShowsTheInformationBox();
    void longDisplayIsCutInTheBox();
    void displayHoldsTheLimit();
    void insertionIsCutToTheRoomLeft_data();
    void insertionIsCutToTheRoomLeft();
    void keyPastTheLimitShowsTheErrorBox();
    void memoryRunningOutShowsTheErrorBox();
    void engineFaultShowsItsKindAndWritesTheDetailToStderr();
    void localeChangeRereadsTheDecimalMark();
    void applicationFontStaysTheDesktops();
    void controlsReachAccessibility();
    void scaledLayout();
    void placedOnTheScreen();

private:
    void Click(int control);
    void Type(const QString& text);
    QString Display() const { return form->Edit1->text(); }

    // Made in init() and destroyed in cleanup(), which is what lets cleanup() demand that no
    // top-level widget is left.
    std::unique_ptr<TForm1> form;
    // Collects in Shown the boxes the form asks for, so a click that ends in an error can be
    // checked straight after it returns.
    BoxRecorder boxes;
};

void Unit1Test::initTestCase()
{
    // As the program does once the QApplication exists.
    LinkDesktopEntry();
    SetProgramIcon();
}

void Unit1Test::init()
{
    // Has to come before the form is made: the form keeps the decimal mark it has read until a
    // LocaleChange event arrives, and most expected results below are written with a comma.
    QLocale::setDefault(QLocale(QLocale::Turkish, QLocale::Turkey));
    // The recorder lives as long as the test object, so boxes from the previous row would
    // otherwise be counted again.
    boxes.Shown.clear();
    form = std::make_unique<TForm1>();
    form->SetBoxShower(boxes.Shower());
    form->show();
    QVERIFY(QTest::qWaitForWindowExposed(form.get()));
}

void Unit1Test::cleanup()
{
    form.reset();
    QLocale::setDefault(QLocale::c());
    // Catches any window that outlived the form, such as a menu or a box still open.
    QVERIFY(QApplication::topLevelWidgets().isEmpty());
}

void Unit1Test::Click(int control)
{
    QPushButton* key = form->Button(control);
    // A failing check returns from Click() only. The calling test is marked as failed but runs on.
    QVERIFY2(key, qPrintable(QStringLiteral("no Button%1").arg(control)));
    // Sends a press and a release to the middle of the key, so the click takes the same path
    // through Qt as a user's.
    QTest::mouseClick(key, Qt::LeftButton);
}

void Unit1Test::Type(const QString& text)
{
    // Replaces the whole display in one step. Typing key by key goes through QTest::keyClicks
    // instead, which adds at the cursor.
    form->Edit1->setText(text);
}

// The window comes up without MPFR, which its first computing key loads
// (where it is loaded on demand at all).
void Unit1Test::mpfrLoadsAtTheFirstComputation()
{
#ifdef HM_MPFR_LIBRARY
    const auto loaded = [] {
        void* library = dlopen(HM_MPFR_LIBRARY, RTLD_NOW | RTLD_NOLOAD);
        if (library != nullptr)
            dlclose(library);
        return library != nullptr;
    };
    Type(QStringLiteral("12"));
    QVERIFY(!loaded());
    Click(kSquare);
    QCOMPARE(Display(), QStringLiteral("144"));
    QVERIFY(loaded());
#else
    QSKIP("MPFR is linked in here");
#endif
}

void Unit1Test::windowAtStart()
{
    // Naming the desktop entry adds nothing to the title Qt hands the window
    // system; the end-to-end test finds the X11 window by "Form1" exactly.
    QCOMPARE(QGuiApplication::desktopFileName(), QStringLiteral("io.github.hesapmakinesi.HesapMakinesi"));
    // Equal as long as no display name is set, because Qt then falls back to the application name.
    // Where one is set, Qt can append it to the title the window system gets.
    QCOMPARE(QGuiApplication::applicationDisplayName(), QCoreApplication::applicationName());
    QCOMPARE(form->windowTitle(), QStringLiteral("Form1"));
    QCOMPARE(form->windowHandle()->title(), QStringLiteral("Form1"));
    // The offscreen platform draws a 2-pixel frame: the frame is 460 x 300
    // and the client area what is left inside it. (The end-to-end test sees
    // the frameless case, where the client area itself is 460 x 300.)
    QCOMPARE(form->frameGeometry(), QRect(414, 135, 460, 300));
    // Makes sure there is a frame at all; without one the line above would say nothing about how
    // the client area is derived.
    QVERIFY(form->size() != form->frameGeometry().size());
    // family() returns the name asked for, not the font found for it, so this holds on machines
    // that lack the font.
    QCOMPARE(form->font().family(), QStringLiteral("MS Sans Serif"));
    QCOMPARE(form->font().pixelSize(), 11);

    QCOMPARE(form->GroupBox1->parentWidget(), form.get());
    QCOMPARE(form->GroupBox1->geometry(), QRect(0, 0, 449, 265));
    QCOMPARE(form->GroupBox1->title(), QStringLiteral("Hesap Makinesi"));
    QVERIFY(form->GroupBox1->autoFillBackground());
    // The box is painted in the form's Link colour. The colour shows only together with
    // autoFillBackground, since a child widget otherwise leaves its background to its parent.
    QCOMPARE(form->GroupBox1->palette().color(QPalette::Window), form->palette().color(QPalette::Link));

    QCOMPARE(form->Edit1->parentWidget(), form->GroupBox1);
    QCOMPARE(form->Edit1->geometry(), QRect(16, 32, 201, 21));
    QVERIFY(Display().isEmpty());
    QVERIFY(!form->Edit1->isReadOnly());

    QCOMPARE(form->Image1->parentWidget(), form->GroupBox1);
    QCOMPARE(form->Image1->geometry(), QRect(80, 200, 73, 41));
    QCOMPARE(form->Image1->alignment(), Qt::AlignLeft | Qt::AlignTop);

    // '\0' means that no operator has been pressed yet.
    QCOMPARE(form->State.PendingOp, '\0');
    QCOMPARE(form->State.FirstOperand, 0.0);
    QCOMPARE(form->State.SecondOperand, 0.0);
}

void Unit1Test::keyLayout_data()
{
    QTest::addColumn<int>("control");
    QTest::addColumn<QByteArray>("caption");
    QTest::addColumn<QRect>("place");
    for (const LayoutRow& row : kLayout)
        QTest::addRow("Button%d", row.Control) << row.Control << QByteArray(row.Caption) << row.Place;
}

void Unit1Test::keyLayout()
{
    QFETCH(int, control);
    QFETCH(QByteArray, caption);
    QFETCH(QRect, place);
    QPushButton* key = form->Button(control);
    QVERIFY(key);
    QCOMPARE(key->parentWidget(), form->GroupBox1);
    // Compared as UTF-8 bytes, the form the table is written in, so "kök" and "16lık" do not
    // depend on how a literal is decoded.
    QCOMPARE(key->text().toUtf8(), caption);
    QCOMPARE(key->geometry(), place);
    QVERIFY(key->isVisible());
    // Keys take the focus on a click as well as by Tab, so after Click() the display no longer has
    // it. Tests that need a certain focus set it themselves.
    QCOMPARE(key->focusPolicy(), Qt::StrongFocus);
}

void Unit1Test::keysStackInTableOrder()
{
    // Later siblings draw on top: where keys overlap by a pixel, and where
    // "Programlayanlar" covers the picture's last row.
    QList<QWidget*> expected{form->Image1};
    // The picture comes first, below every key: it covers y 200 to 240 and "Programlayanlar"
    // begins at 240, so that one row belongs to the key. Neighbouring keys share a column in the
    // same way: Button1 ends at x 48, where Button2 begins.
    for (const LayoutRow& row : kLayout)
        expected << form->Button(row.Control);
    QList<QWidget*> stacked;
    // children() lists siblings from the bottom of the stack to the top, and a raise() or lower()
    // on a key would reorder it.
    for (QObject* child : form->GroupBox1->children()) {
        auto* widget = qobject_cast<QWidget*>(child);
        if (widget && widget != form->Edit1)
            stacked << widget;
    }
    QCOMPARE(stacked, expected);
}

void Unit1Test::captionsFitTheirKeys()
{
    for (const LayoutRow& row : kLayout) {
        QPushButton* key = form->Button(row.Control);
        QStyleOptionButton option;
        // Takes the rectangle, state and font metrics from the key itself, so the style below
        // works with its real size.
        option.initFrom(key);
        // The room the style leaves inside the key's border, which is less than the geometry in
        // the table. The result depends on the style and on the font installed.
        const QRect inside = key->style()->subElementRect(QStyle::SE_PushButtonContents, &option, key);
        const QFontMetrics metrics(key->font());
        const QString caption = key->text();
        QVERIFY2(metrics.horizontalAdvance(caption) <= inside.width() && metrics.height() <= inside.height(),
                 qPrintable(QStringLiteral("\"%1\" needs %2 x %3, has %4 x %5")
                                .arg(caption)
                                .arg(metrics.horizontalAdvance(caption))
                                .arg(metrics.height())
                                .arg(inside.width())
                                .arg(inside.height())));
    }
}

void Unit1Test::tabFollowsTheTable()
{
    form->activateWindow();
    // Without an active window QApplication::focusWidget() is null, and the first key click would
    // have no target.
    QVERIFY(QTest::qWaitForWindowActive(form.get()));
    // The display has the focus from the start.
    QCOMPARE(QApplication::focusWidget(), form->Edit1);
    for (const LayoutRow& row : kLayout) {
        // Each Tab goes to the widget that has the focus at that moment, so the loop follows the
        // real chain; one key out of order fails at its own row.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), form->Button(row.Control));
    }
    // One more Tab from the last key must lead back to the display, which shows that nothing else
    // sits in the chain.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), form->Edit1);
}

void Unit1Test::keyboard_data()
{
    // After "12" "+" and "3" typed into the display, one key press with the
    // focus on `focus` (0: the display). A second "=" would show "27".
    QTest::addColumn<int>("focus");
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<QString>("display");
    QTest::newRow("Return in the display") << 0 << int(Qt::Key_Return) << 0 << "15";
    QTest::newRow("keypad Enter in the display") << 0 << int(Qt::Key_Enter) << int(Qt::KeypadModifier) << "15";
    QTest::newRow("Return on =") << kEquals << int(Qt::Key_Return) << 0 << "15";
    // Return means "=" even with the focus on another key: a press of "+" would not show 15.
    QTest::newRow("Return on +") << kPlus << int(Qt::Key_Return) << 0 << "15";
    QTest::newRow("keypad Enter on 1") << 9 << int(Qt::Key_Enter) << int(Qt::KeypadModifier) << "15";
    QTest::newRow("Space on =") << kEquals << int(Qt::Key_Space) << 0 << "15";
    // Space presses the key that has the focus, here "1", which is added to the 3 already shown.
    QTest::newRow("Space on 1") << 9 << int(Qt::Key_Space) << 0 << "31";
    QTest::newRow("Space in the display") << 0 << int(Qt::Key_Space) << 0 << "3 ";
    // "+" here presses "+" (KeyboardTest); a letter is text.
    QTest::newRow("x in the display") << 0 << int(Qt::Key_X) << 0 << "3x";
    // With Shift held, Return neither computes nor adds text.
    QTest::newRow("Shift+Return in the display") << 0 << int(Qt::Key_Return) << int(Qt::ShiftModifier) << "3";
}

void Unit1Test::keyboard()
{
    QFETCH(int, focus);
    QFETCH(int, key);
    QFETCH(int, modifiers);
    QFETCH(QString, display);
    form->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(form.get()));
    QTest::keyClicks(form->Edit1, QStringLiteral("12"));
    Click(kPlus);
    // The display has to start afresh after "+": the expected texts begin with "3", not with
    // "123".
    QTest::keyClicks(form->Edit1, QStringLiteral("3"));
    // No key has the number 0, so it is free to stand for the display.
    QWidget* target = focus ? static_cast<QWidget*>(form->Button(focus)) : form->Edit1;
    target->setFocus();
    QCOMPARE(QApplication::focusWidget(), target);
    QTest::keyClick(target, Qt::Key(key), Qt::KeyboardModifiers(modifiers));
    QCOMPARE(Display(), display);
    // "=" leaves the operator pending, so this holds for the rows that compute as well as for
    // those that only change the text. It is also why a second "=" would compute again.
    QCOMPARE(form->State.PendingOp, '+');
    QVERIFY(boxes.Shown.isEmpty());
}

void Unit1Test::enterShowsErrorsLikeAClick()
{
    // The comma is the decimal mark here, and a number can hold only one.
    Type(QStringLiteral("1,2,3"));
    form->Edit1->setFocus();
    QTest::keyClick(form->Edit1, Qt::Key_Return);
    QCOMPARE(boxes.Shown.size(), 1);
    QCOMPARE(boxes.Shown.front().Text, QStringLiteral("'1,2,3' is not a valid floating point value."));
    QCOMPARE(boxes.Shown.front().Parent, form.get());
    // The refused text stays in the display.
    QCOMPARE(Display(), QStringLiteral("1,2,3"));
}

void Unit1Test::keyOperation_data()
{
    // Each key once, from a fresh window with the display holding `start`.
    // For the binary operators "4" and "=" follow, so the result shows which
    // operation the key left pending.
    QTest::addColumn<int>("control");
    QTest::addColumn<QString>("start");
    // Set for the two-operand keys, which show no result of their own until a second number and
    // "=" follow.
    QTest::addColumn<bool>("thenFourEquals");
    QTest::addColumn<QString>("display");
    // Empty means that no box may appear at all.
    QTest::addColumn<QString>("error");
    const QString none;
    // Pairs of control number and the character the key adds: Button1 adds "9", so "1" becomes
    // "19".
    const char* digits[][2] = {{"1", "9"},  {"2", "8"},  {"3", "7"},  {"4", "6"},  {"5", "5"},  {"6", "4"},
                               {"7", "3"},  {"8", "2"},  {"9", "1"},  {"11", "0"}, {"42", "A"}, {"43", "B"},
                               {"44", "C"}, {"45", "D"}, {"46", "E"}, {"48", "F"}};
    for (const auto& d : digits) {
        const int control = QByteArray(d[0]).toInt();
        QTest::addRow("Button%d", control) << control << "1" << false << QString("1") + d[1] << none;
    }
    auto add = [&](int control, const char* start, bool then, const QString& display, const QString& error) {
        QTest::addRow("Button%d", control) << control << QString::fromUtf8(start) << then << display << error;
    };
    add(10, "1", false, "1,", none);
    add(12, "1", false, "-1", none);
    add(13, "6", true, "10", none);
    add(14, "6", true, "2", none);
    add(15, "6", true, "24", none);
    // The six operators share 6 and 4, which give a different result for each: 10, 2, 24, 1,5, 2
    // and 1296 are told apart except for 14 and 27, where 6 - 4 and 6 % 4 are both 2.
    add(16, "6", true, "1,5", none);
    add(27, "6", true, "2", none);
    add(41, "6", true, "1296", none);
    // An empty display is not read as zero: "=" refuses it and quotes the empty text.
    add(26, "", false, "", "'' is not a valid floating point value.");
    add(25, "12", false, "", none);
    add(28, "12", false, QString::fromUtf8(kCreditLine), none);
    add(17, "5", false, "120", none);
    add(18, "1,5", false, "2,25", none);
    add(19, "-2", false, "-8", none);
    add(20, "16", false, "4", none);
    // The angle is in degrees and the expected digits follow from 3.14 for pi: 90 becomes 90 x
    // 3.14 / 180 = 1.57, whose tangent is about 1255.77. With a more exact pi this row and the
    // next two would all change.
    add(21, "30", false, "0,499770102643102", none);
    add(22, "60", false, "0,500459689008206", none);
    add(23, "90", false, "1255,76559150079", none);
    // Unlike a refused number, which stays, the 0 is gone from the display when this error is
    // shown.
    add(24, "0", false, "", "Floating point division by zero.");
    // The conversion keys on "1010", read in the key's source base.
    add(30, "1010", false, "12", none);
    // Read in base 2, "1010" is ten: 12 in octal, 10 in decimal, A in hexadecimal.
    add(29, "1010", false, "10", none);
    add(31, "1010", false, "A", none);
    // Read in base 8, "1010" is 512 + 8 = 520. The binary result has no leading zeros.
    add(32, "1010", false, "1000001000", none);
    add(33, "1010", false, "520", none);
    add(34, "1010", false, "208", none);
    // Read in base 10. The binary form of 1010 has ten digits and is filled up with zeros to
    // sixteen, unlike the result from octal above.
    add(36, "1010", false, "0000001111110010", none);
    add(35, "1010", false, "1762", none);
    add(37, "1010", false, "3F2", none);
    // Read in base 16, "1010" is 4096 + 16 = 4112. Each hexadecimal digit becomes four binary
    // ones, leading zeros included.
    add(38, "1010", false, "0001000000010000", none);
    add(39, "1010", false, "10020", none);
    add(40, "1010", false, "4112", none);
}

void Unit1Test::keyOperation()
{
    QFETCH(int, control);
    QFETCH(QString, start);
    QFETCH(bool, thenFourEquals);
    QFETCH(QString, display);
    QFETCH(QString, error);
    Type(start);
    Click(control);
    if (thenFourEquals) {
        // Replaces whatever the operator left in the display, so the second operand is 4 in every
        // case.
        Type(QStringLiteral("4"));
        Click(kEquals);
    }
    QCOMPARE(Display(), display);
    if (error.isEmpty()) {
        QCOMPARE(boxes.Shown.size(), 0);
    } else {
        QCOMPARE(boxes.Shown.size(), 1);
        QCOMPARE(boxes.Shown.front().Text, error);
    }
}

void Unit1Test::sequences_data()
{
    // Control numbers in the order they are pressed; the row's name gives the captions.
    QTest::addColumn<QList<int>>("keys");
    QTest::addColumn<QString>("display");
    QTest::newRow("1 2 + 3 =") << QList<int>{9, 8, kPlus, 7, kEquals} << "15";
    // "=" keeps the first operand and takes the display as the second: 12 + 3 = 15, then 12 + 15 =
    // 27. Repeating the last operand would give 18.
    QTest::newRow("= repeats on the result") << QList<int>{9, 8, kPlus, 7, kEquals, kEquals} << "27";
    // Clearing drops only the 2 on display; the 1 and the "+" stay, so 1 + 3 = 4.
    QTest::newRow("Temizle keeps the pending +") << QList<int>{9, kPlus, 8, 25, 7, kEquals} << "4";
    QTest::newRow("4 , 5 x 2 =") << QList<int>{6, 10, 5, 15, 8, kEquals} << "9";
    // The result is 3 + 9, not 7 + 9: the square key shows 9 and leaves its own operand, 3, as the
    // first one, while "+" stays pending.
    QTest::newRow("7 + 3 x\xC2\xB2 =") << QList<int>{3, kPlus, 7, kSquare, kEquals} << "12";
}

void Unit1Test::sequences()
{
    QFETCH(QList<int>, keys);
    QFETCH(QString, display);
    for (int control : keys)
        Click(control);
    QCOMPARE(Display(), display);
    QVERIFY(boxes.Shown.isEmpty());
}

void Unit1Test::typedTextIsUsed()
{
    form->Edit1->setFocus();
    QTest::keyClicks(form->Edit1, QStringLiteral("12"));
    // The keys read the display's text when pressed, so typed digits count just like digits
    // entered with the window's keys.
    Click(kSquare);
    QCOMPARE(Display(), QStringLiteral("144"));
}

void Unit1Test::displayTextIsUnshaped_data()
{
    QTest::addColumn<int>("way");
    QTest::newRow("written by a key") << 0;
    QTest::newRow("typed") << 1;
    QTest::newRow("being composed") << 2;
}

// Long displays lay out without OpenType shaping, whichever way their first
// text came.
void Unit1Test::displayTextIsUnshaped()
{
    QFETCH(int, way);
    if (way == 0) {
        Click(9);
    } else if (way == 1) {
        QTest::keyClicks(form->Edit1, QStringLiteral("1"));
    } else {
        // Text being composed is not yet part of text(), so here the font has to be right before
        // the display's content has changed at all.
        QInputMethodEvent composing(QStringLiteral("1"), {});
        QCoreApplication::sendEvent(form->Edit1, &composing);
    }
    QVERIFY(form->Edit1->font().styleStrategy() & QFont::PreferNoShaping);
    // Still the window's face and size.
    QCOMPARE(form->Edit1->font().family(), form->font().family());
    // Only the shaping may differ; a new font set without copying the window's would show up here.
    QCOMPARE(form->Edit1->font().pixelSize(), form->font().pixelSize());
}

void Unit1Test::errorShowsTheErrorBox()
{
    Click(kEquals);
    QCOMPARE(boxes.Shown.size(), 1);
    const ShownBox& box = boxes.Shown.front();
    QCOMPARE(box.Title, ApplicationTitle());
    QCOMPARE(box.Icon, QMessageBox::Critical);
    QCOMPARE(box.Text, QStringLiteral("'' is not a valid floating point value."));
    QCOMPARE(box.Parent, form.get());
    QVERIFY(HasOneOkButton(box));

    // The event loop goes on and the next keys compute normally.
    for (int control : {9, kPlus, 8, kEquals})
        Click(control);
    QCOMPARE(Display(), QStringLiteral("3"));
    // Still the one box from the first "=": the four keys after it raised none.
    QCOMPARE(boxes.Shown.size(), 1);
}

void Unit1Test::divisionByZeroShowsTheInformationBox()
{
    // By caption: 5, "/", 0 and "=".
    for (int control : {5, kDivide, 11, kEquals})
        Click(control);
    QCOMPARE(boxes.Shown.size(), 1);
    const ShownBox& box = boxes.Shown.front();
    QCOMPARE(box.Title, ApplicationTitle());
    // This box differs from an error box in having no icon and, below, no parent window.
    QCOMPARE(box.Icon, QMessageBox::NoIcon);
    // The "f" is written as \x66 because a hexadecimal escape goes on for as long as hexadecimal
    // digits follow: after \xB1 a plain f would be taken into the same escape.
    QCOMPARE(box.Text.toUtf8(), QByteArray("S\xC4\xB1\x66\xC4\xB1ra B\xC3\xB6l\xC3\xBCnemez!!!"));
    QCOMPARE(box.Parent, nullptr);
    QVERIFY(HasOneOkButton(box));
    QCOMPARE(Display(), QStringLiteral("0"));

    Type(QStringLiteral("2"));
    Click(kEquals);
    // The 5 and the "/" survive the failed division, so entering another divisor is enough: 5 / 2.
    QCOMPARE(Display(), QStringLiteral("2,5"));
}

void Unit1Test::longDisplayIsCutInTheBox()
{
    // The second comma makes the number invalid; the 2000 digits make the message too long to show
    // whole.
    const QString display = QStringLiteral("1,") + QString(2000, u'7') + QStringLiteral(",");
    Type(display);
    Click(kEquals);
    QCOMPARE(boxes.Shown.size(), 1);
    const QString whole = "'" + display + "' is not a valid floating point value.";
    // The box gets the first 500 characters, an ellipsis and the last 100, 601 in all out of 2042,
    // so both the start of the number and the reason remain readable.
    QCOMPARE(boxes.Shown.front().Text, whole.left(500) + QChar(0x2026) + whole.right(100));
    QCOMPARE(Display(), display);
}

void Unit1Test::displayHoldsTheLimit()
{
    QCOMPARE(form->Edit1->maxLength(), kLimit);
    // One short of the limit, so that exactly one more character fits.
    const QString digits(kLimit - 1, u'7');
    Type(digits);
    Click(9);
    QCOMPARE(Display(), digits + u'1');
    QVERIFY(boxes.Shown.isEmpty());
    // Typing stops at the limit too.
    Click(25);
    Type(digits);
    form->Edit1->setFocus();
    form->Edit1->end(false);
    QTest::keyClicks(form->Edit1, QStringLiteral("23"));
    // Of the two characters typed only the first found room.
    QCOMPARE(Display(), digits + u'2');
}

void Unit1Test::insertionIsCutToTheRoomLeft_data()
{
    QTest::addColumn<Insertion>("path");
    QTest::addColumn<QString>("display");
    QTest::addColumn<int>("selected"); // characters selected from the 10th on
    QTest::addColumn<QString>("inserted");
    QTest::addColumn<int>("kept"); // how many of them the display takes
    // Twice the limit, with the halves told apart by letter: what is kept must be all the x and
    // none of the y.
    const QString twoMegabytes = QString(kLimit, u'x') + QString(kLimit, u'y');
    for (const auto& [path, name] : kInsertions) {
        QTest::addRow("%s, 2 MB into an empty display", name) << path << QString() << 0 << twoMegabytes << kLimit;
        // Ten places are free, so 10 of the 100 characters go in.
        QTest::addRow("%s, into a nearly full display", name)
            << path << QString(kLimit - 10, u'7') << 0 << QString(100, u'x') << 10;
        // Three places are free, but the emoji takes two UTF-16 units. Cutting after the third
        // unit would leave half a character, so only "xx" is kept.
        QTest::addRow("%s, half a surrogate pair is not kept", name)
            << path << QString(kLimit - 3, u'7') << 0 << QStringLiteral("xx😀") << 2;
        // A drop lands beside the selection and replaces nothing.
        QTest::addRow("%s, over a selection in a full display", name)
            << path << QString(kLimit, u'7') << 5 << QString(20, u'x') << (path == Insertion::Drop ? 0 : 5);
        QTest::addRow("%s, text that fits", name) << path << QStringLiteral("12") << 0 << QStringLiteral("34") << 2;
    }
}

void Unit1Test::insertionIsCutToTheRoomLeft()
{
    QFETCH(Insertion, path);
    QFETCH(QString, display);
    QFETCH(int, selected);
    QFETCH(QString, inserted);
    QFETCH(int, kept);
    QLineEdit* edit = form->Edit1;
    Type(display);
    edit->setFocus();
    if (selected > 0)
        edit->setSelection(10, selected);
    // Insertion.h carries out the way asked for; a way that could not be carried out fails here
    // and not in the comparisons below.
    QVERIFY(Insert(edit, path, inserted));
    // The clipboard is shared by the whole process, so the inserted text, up to 2 MB, is not left
    // there for the next row.
    QGuiApplication::clipboard()->clear();

    const QString shown = Display();
    // A selection is replaced, so its length comes off, except for a drop. With 5 selected in a
    // full display, 5 places come free and 5 of the 20 characters go in.
    QCOMPARE(shown.size(), display.size() - selected * (path != Insertion::Drop) + kept);
    // The first characters are kept, wherever they went in.
    const qsizetype at = shown.indexOf(inserted.left(std::max(kept, 1)));
    // With nothing kept, the search is for the first inserted character, and that must not be
    // found.
    QVERIFY(kept == 0 ? at < 0 : at >= 0);
    // Every 7 outside the selection is still there: the text gives way, not what the display
    // already held.
    QCOMPARE(shown.count(u'7'), display.count(u'7') - selected * (path != Insertion::Drop));
}

void Unit1Test::keyPastTheLimitShowsTheErrorBox()
{
    // The first text is full, so one digit more is too many. The second is 262145 F's, well under
    // the limit itself, but at four binary digits each it would give 1048580, four past it.
    const std::pair<QString, int> cases[] = {
        {QString(kLimit, u'1'), 9},
        {QString(kLimit / 4 + 1, u'F'), kHexToBin},
    };
    for (const auto& [display, control] : cases) {
        // Both cases run in the same window, so the box from the first must not count for the
        // second.
        boxes.Shown.clear();
        Type(display);
        Click(control);
        QCOMPARE(boxes.Shown.size(), 1);
        QCOMPARE(boxes.Shown.front().Icon, QMessageBox::Critical);
        QCOMPARE(boxes.Shown.front().Text, QStringLiteral("Gösterge en çok 1048576 karakter alabilir."));
        // QVERIFY and not QCOMPARE, which keeps a million characters out of a failure report.
        QVERIFY(Display() == display);
    }
}

// Past the limit no key needs much memory, but should one run out, the
// dispatch point shows the error and the window goes on.
void Unit1Test::memoryRunningOutShowsTheErrorBox()
{
    Type(QStringLiteral("12"));
    // Calls the dispatch point directly with an action that throws, together with the form's own
    // state, so the failure does not depend on really using up memory.
    DispatchKey([](CalculatorState&, CalculatorHost&) { throw std::bad_alloc(); }, form->State, *form, form.get(),
                boxes.Shower());
    QCOMPARE(boxes.Shown.size(), 1);
    QCOMPARE(boxes.Shown.front().Icon, QMessageBox::Critical);
    // The text is the exception's what() with a full stop added, so its wording comes from the
    // standard library in use.
    QCOMPARE(boxes.Shown.front().Text, QStringLiteral("std::bad_alloc."));
    Click(kSquare);
    // The 12 was still in the display after the failure, and 12 x 12 = 144.
    QCOMPARE(Display(), QStringLiteral("144"));
}

// The refusal of a result that does not fit the extended format, were it
// ever to fire: the invalid operation's box, and the developer's detail on
// stderr only.
void Unit1Test::engineFaultShowsItsKindAndWritesTheDetailToStderr()
{
    Type(QStringLiteral("12"));
    std::ostringstream captured;
    std::streambuf* const stderrBuffer = std::cerr.rdbuf(captured.rdbuf());
    DispatchKey([](CalculatorState&, CalculatorHost&) { throw EInvalidOp("exponent 99999 does not fit"); }, form->State,
                *form, form.get(), boxes.Shower());
    std::cerr.rdbuf(stderrBuffer);
    QCOMPARE(captured.str(), std::string("hesap-makinesi: exponent 99999 does not fit\n"));
    QCOMPARE(boxes.Shown.size(), 1);
    QCOMPARE(boxes.Shown.front().Icon, QMessageBox::Critical);
    QCOMPARE(boxes.Shown.front().Text, QStringLiteral("Invalid floating point operation."));
    Click(kSquare);
    QCOMPARE(Display(), QStringLiteral("144"));
}

void Unit1Test::localeChangeRereadsTheDecimalMark()
{
    QCOMPARE(form->DecimalMark(), ',');
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    // Changing Qt's default locale sends no event, so the form still has the old mark.
    QCOMPARE(form->DecimalMark(), ',');
    QEvent change(QEvent::LocaleChange);
    // Sent to the application, not to the form: the news has to reach the window from there.
    QApplication::sendEvent(qApp, &change);
    QCOMPARE(form->DecimalMark(), '.');
    for (int control : {9, 10, 5})
        Click(control);
    // The decimal key writes the mark now in force, a point, although kLayout gives its caption as
    // a comma.
    QCOMPARE(Display(), QStringLiteral("1.5"));
}

// The window borrows the application's font while it makes the display;
// the boxes and menus, which take the application's font, keep the
// desktop's and follow it when the theme changes, as Qt has them do for a
// font nobody set. A font the program set itself stays.
void Unit1Test::applicationFontStaysTheDesktops()
{
    const QFont desktop = QFontDatabase::systemFont(QFontDatabase::GeneralFont);
    QCOMPARE(QApplication::font(), desktop);
    QVERIFY(QApplication::font() != form->font());

    QFont before = desktop;
    before.setPointSize(desktop.pointSize() + 3);
    QGuiApplication::setFont(before); // what the desktop had before the change
    QEvent change(QEvent::ThemeChange);
    QApplication::sendEvent(form.get(), &change);
    QCOMPARE(QApplication::font(), desktop);

    form.reset();
    QFont own(QStringLiteral("Serif"));
    own.setPixelSize(17);
    QGuiApplication::setFont(own);
    form = std::make_unique<TForm1>();
    QCOMPARE(QApplication::font(), own);
    QApplication::sendEvent(form.get(), &change);
    QCOMPARE(QApplication::font(), own);
    QGuiApplication::setFont(desktop);
}

void Unit1Test::controlsReachAccessibility()
{
    // The keys are Qt's own buttons to a screen reader (the display's
    // interface is the window's own: AccessibilityTest).
    Type(QStringLiteral("12"));
    QAccessibleInterface* display = QAccessible::queryAccessibleInterface(form->Edit1);
    QVERIFY(display);
    QCOMPARE(display->role(), QAccessible::EditableText);
    QCOMPARE(display->text(QAccessible::Name), QStringLiteral("Gösterge"));
    QCOMPARE(display->text(QAccessible::Value), QStringLiteral("12"));
    for (const LayoutRow& row : kLayout) {
        QAccessibleInterface* key = QAccessible::queryAccessibleInterface(form->Button(row.Control));
        QVERIFY(key);
        QCOMPARE(key->role(), QAccessible::Button);
        QCOMPARE(key->text(QAccessible::Name).toUtf8(), QByteArray(row.Caption));
        // Looked up by control number, because kSpoken is in another order than kLayout and leaves
        // keys out.
        const auto spoken =
            std::find_if(std::begin(kSpoken), std::end(kSpoken), [&](const auto& s) { return s.first == row.Control; });
        // A key without an entry must have an empty description, so an extra description fails as
        // surely as a wrong one.
        const QString description = spoken == std::end(kSpoken) ? QString() : QString::fromUtf8(spoken->second);
        const QString spokenNow = key->text(QAccessible::Description);
        // One loop covers all keys in a single test, so the message has to name the key that
        // failed.
        QVERIFY2(spokenNow == description,
                 qPrintable(QStringLiteral("%1 says \"%2\"").arg(QString::fromUtf8(row.Caption), spokenNow)));
    }
}

void Unit1Test::scaledLayout()
{
    // ctest runs this again under QT_SCALE_FACTOR=2 on a screen that draws no
    // frames, as X11 without a window manager: the window is then 460 x 300
    // logical pixels, and 920 x 600 in a grab.
    const qreal ratio = qEnvironmentVariable("QT_SCALE_FACTOR", QStringLiteral("1")).toDouble();
    // Shows that the scale factor really took effect; the logical geometry below is the same at
    // every scale and would not tell.
    QCOMPARE(form->devicePixelRatio(), ratio);
    QCOMPARE(form->frameGeometry(), QRect(414, 135, 460, 300));
    QCOMPARE(form->GroupBox1->geometry(), QRect(0, 0, 449, 265));
    QCOMPARE(form->Edit1->geometry(), QRect(16, 32, 201, 21));
    QCOMPARE(form->Image1->geometry(), QRect(80, 200, 73, 41));
    const QPixmap grab = form->grab();
    // The picture is measured in device pixels, the form in logical ones; dividing by the ratio,
    // as the next check does, gives the form's size again.
    QCOMPARE(grab.size(), form->size() * ratio);
    QCOMPARE(grab.deviceIndependentSize(), QSizeF(form->size()));
}

// ctest runs this on a screen where the window fits at 414,135 and on small
// ones at a scale factor, where it does not: there it moves just enough to
// lie wholly on the available area, and along an axis where it fits it
// stays where it is.
void Unit1Test::placedOnTheScreen()
{
    const QRect available = form->screen()->availableGeometry();
    const QRect described(414, 135, 460, 300);
    const QRect frame = form->frameGeometry();
    const QString where = QStringLiteral("frame %1,%2 %3x%4 on %5x%6")
                              .arg(frame.x())
                              .arg(frame.y())
                              .arg(frame.width())
                              .arg(frame.height())
                              .arg(available.width())
                              .arg(available.height());
    QVERIFY2(frame.size() == described.size(), qPrintable(where));
    // Along each side: a frame that fits lies on the screen, where it belongs
    // or against the far edge; a longer one starts at the near edge, so that
    // its top-left corner and the title bar stay on the screen.
    const auto placed = [](int at, int length, int belongs, int from, int room) {
        if (length > room)
            return at == from;
        return at >= from && at + length <= from + room && (at == belongs || at + length == from + room);
    };
    QVERIFY2(placed(frame.x(), frame.width(), described.x(), available.x(), available.width()), qPrintable(where));
    QVERIFY2(placed(frame.y(), frame.height(), described.y(), available.y(), available.height()), qPrintable(where));
    if (available.contains(described))
        QCOMPARE(frame, described);
    const QString expected = qEnvironmentVariable("HM_EXPECTED_FRAME");
    if (!expected.isEmpty())
        QVERIFY2(QStringLiteral("%1,%2").arg(frame.x()).arg(frame.y()) == expected, qPrintable(where));
}

// Creates a full QApplication, which the widgets here need.
QTEST_MAIN(Unit1Test)
#include "Unit1Test.moc"
