// What a screen reader is handed: the window as a frame, the display's text
// as one attribute run, the announcements of key results, and the keyboard
// back where it was after every box. Orca.sh hears the same with the real
// screen reader.

#include <QAccessible>
#include <QLocale>
#include <QApplication>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <memory>

#include "Accessibility.h"
#include "EntryKeys.h"
#include "MessageBoxes.h"
#include "StartUp.h"
#include "Unit1.h"

namespace {

// Control numbers as TForm1::Button takes them, not tab positions. The digit keys used below are 8
// for "2", 7 for "3", 9 for "1", 5 for "5" and 11 for "0", as the expected announcements show.
constexpr int kPlus = 13;
constexpr int kDivide = 16;
constexpr int kEquals = 26;
constexpr int kClear = 25;
constexpr int kCredits = 28;

// Presses the button of the box that is about to run modally.
void CloseNextBox()
{
    // Has to be queued before the key press: the modal box holds the press until it closes, and
    // the timer fires in the box's own event loop. A failed QVERIFY leaves only the lambda.
    QTimer::singleShot(0, [] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        QVERIFY(box);
        box->buttons().front()->click();
    });
}

} // namespace

// Qt Test calls init and cleanup around every data row, so each row starts with a new window and
// an empty list of announcements. The tests press keys through Press and read the window through
// its widgets and through the QAccessible interfaces a screen reader would use.
class AccessibilityTest : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void windowIsAFrame();
    void displayIsOneAttributeRun_data();
    void displayIsOneAttributeRun();
    void displayKeepsTheLineEditsBehaviour();
    void keyResultsAreAnnounced_data();
    void keyResultsAreAnnounced();
    void focusComesBackAfterEachBox_data();
    void focusComesBackAfterEachBox();

private:
    void Press(int control);

    std::unique_ptr<TForm1> form;
    // Owned by the window: valid from init until cleanup resets form.
    Announcer* announcer = nullptr;
    QStringList announced;
};

void AccessibilityTest::init()
{
    // Set before the window is built, which takes its DecimalMark from the locale.
    QLocale::setDefault(QLocale(QLocale::Turkish, QLocale::Turkey));
    announced.clear();
    form = std::make_unique<TForm1>();
    announcer = form->findChild<Announcer*>();
    QVERIFY(announcer);
    connect(announcer, &Announcer::Announced, this, [this](const QString& text) { announced << text; });
    form->show();
    // Without an active window no widget has the keyboard focus, which later checks rely on.
    QVERIFY(QTest::qWaitForWindowActive(form.get()));
}

void AccessibilityTest::cleanup()
{
    form.reset();
    // A box that a test left open would still be a top-level widget here and fail the test.
    QVERIFY(QApplication::topLevelWidgets().isEmpty());
}

// As a keyboard user does: the key takes the focus, then Space presses it.
void AccessibilityTest::Press(int control)
{
    QPushButton* key = form->Button(control);
    key->setFocus(Qt::TabFocusReason);
    QTest::keyClick(key, Qt::Key_Space);
}

void AccessibilityTest::windowIsAFrame()
{
    QAccessibleInterface* window = QAccessible::queryAccessibleInterface(form.get());
    QCOMPARE(window->role(), QAccessible::Window);
    QCOMPARE(window->text(QAccessible::Name), QStringLiteral("Form1"));
    QCOMPARE(form->windowTitle(), QStringLiteral("Form1"));
    // The announcer stays out of the layout and of the tab order.
    QCOMPARE(announcer->parentWidget(), form.get());
    // isHidden asks about the widget itself, not its parents, so it still tells something while
    // the window is shown.
    QVERIFY(announcer->isHidden());
    QCOMPARE(announcer->focusPolicy(), Qt::NoFocus);
}

// The start, the inside and the place behind the last character, where no character stands, must
// all give the same run.
void AccessibilityTest::displayIsOneAttributeRun_data()
{
    QTest::addColumn<QString>("display");
    QTest::addColumn<int>("offset");
    QTest::newRow("empty") << QString() << 0;
    QTest::newRow("12 at 0") << QStringLiteral("12") << 0;
    QTest::newRow("12 at 1") << QStringLiteral("12") << 1;
    QTest::newRow("12 at its end") << QStringLiteral("12") << 2;
    QTest::newRow("the display limit, in the middle") << QString(1048576, u'7') << 524288;
}

void AccessibilityTest::displayIsOneAttributeRun()
{
    QFETCH(QString, display);
    QFETCH(int, offset);
    form->Edit1->setText(display);
    QAccessibleTextInterface* text = QAccessible::queryAccessibleInterface(form->Edit1)->textInterface();
    QVERIFY(text);
    // -2 is no possible run limit, so a call that leaves start or end unset fails below.
    int start = -2;
    int end = -2;
    QCOMPARE(text->attributes(offset, &start, &end), QString());
    QCOMPARE(start, 0);
    QCOMPARE(end, display.size());
}

void AccessibilityTest::displayKeepsTheLineEditsBehaviour()
{
    QAccessibleInterface* display = QAccessible::queryAccessibleInterface(form->Edit1);
    QCOMPARE(display->role(), QAccessible::EditableText);
    QCOMPARE(display->text(QAccessible::Name), QStringLiteral("Gösterge"));
    QVERIFY(display->state().editable && display->state().selectableText && display->state().focused);

    form->Edit1->setText(QStringLiteral("1234"));
    QAccessibleTextInterface* text = display->textInterface();
    QCOMPARE(display->text(QAccessible::Value), QStringLiteral("1234"));
    QCOMPARE(text->characterCount(), 4);
    // The end offset is exclusive: 1 to 3 covers "2" and "3".
    QCOMPARE(text->text(1, 3), QStringLiteral("23"));
    QCOMPARE(text->cursorPosition(), 4);

    text->setSelection(0, 1, 3);
    QCOMPARE(form->Edit1->selectedText(), QStringLiteral("23"));
    int start = 0;
    int end = 0;
    text->selection(0, &start, &end);
    QCOMPARE((QPair<int, int>(start, end)), (QPair<int, int>(1, 3)));
    QCOMPARE(text->selectionCount(), 1);
    text->removeSelection(0);
    QCOMPARE(text->selectionCount(), 0);
    text->setCursorPosition(2);
    QCOMPARE(form->Edit1->cursorPosition(), 2);

    // Character boxes sit left to right across the display.
    const QRect first = text->characterRect(0);
    const QRect second = text->characterRect(1);
    QVERIFY(!first.isEmpty());
    // QRect::right() is left + width - 1: a box at 10 and 8 wide has right() 17, so the next may
    // start at 17 or later.
    QVERIFY2(second.left() >= first.right(),
             qPrintable(QStringLiteral("%1 then %2").arg(first.left()).arg(second.left())));
    // characterRect is in screen coordinates, hence mapFromGlobal.
    QVERIFY(form->Edit1->rect().contains(form->Edit1->mapFromGlobal(first.center())));
    QCOMPARE(text->offsetAtPoint(second.center()), 1);

    QAccessibleEditableTextInterface* editable = display->editableTextInterface();
    QVERIFY(editable);
    // "1234" becomes "12345", then "2345" without its first character, then "9345" with the new
    // first one replaced.
    editable->insertText(4, QStringLiteral("5"));
    editable->deleteText(0, 1);
    editable->replaceText(0, 1, QStringLiteral("9"));
    QCOMPARE(form->Edit1->text(), QStringLiteral("9345"));
}

void AccessibilityTest::keyResultsAreAnnounced_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QList<int>>("keys");
    QTest::addColumn<QStringList>("expected");
    // The result of each key; an empty display (after an operator or
    // "Temizle") says nothing, nor does a key that shows a box.
    QTest::newRow("2 + 3 =") << QString() << QList<int>{8, kPlus, 7, kEquals}
                             << QStringList{QStringLiteral("2"), QStringLiteral("3"), QStringLiteral("5")};
    QTest::newRow("typed 12, then 1") << QStringLiteral("12") << QList<int>{9} << QStringList{QStringLiteral("121")};
    QTest::newRow("Temizle") << QStringLiteral("12") << QList<int>{kClear} << QStringList{};
    QTest::newRow("an error box") << QString() << QList<int>{kEquals} << QStringList{};
    // 5 / 0 =: both digits are announced, the operator empties the display and "=" shows the box.
    QTest::newRow("the information box") << QString() << QList<int>{5, kDivide, 11, kEquals}
                                         << QStringList{QStringLiteral("5"), QStringLiteral("0")};
    QTest::newRow("Programlayanlar") << QString() << QList<int>{kCredits}
                                     << QStringList{QString::fromUtf8(kCreditLine)};
    // 4999 ones are typed and key 9 adds the last, so the announcement comes from a key.
    const QString longDisplay(5000, u'1');
    QTest::newRow("long display, cut as in the boxes")
        << longDisplay.chopped(1) << QList<int>{9} << QStringList{BoxPresentationText(longDisplay)};
}

void AccessibilityTest::keyResultsAreAnnounced()
{
    QFETCH(QString, typed);
    QFETCH(QList<int>, keys);
    QFETCH(QStringList, expected);
    // Boxes are swallowed: shown for real, one would hold Press until something closed it.
    form->SetBoxShower([](QMessageBox&) {});
    // Typing is echoed by the screen reader itself.
    form->Edit1->setFocus();
    QTest::keyClicks(form->Edit1, typed);
    QCOMPARE(form->Edit1->text(), typed);
    QCOMPARE(announced, QStringList{});
    for (int control : keys)
        Press(control);
    QCOMPARE(announced, expected);
    // The screen reader reads the text off the notification.
    QAccessibleInterface* notification = QAccessible::queryAccessibleInterface(announcer);
    QCOMPARE(notification->role(), QAccessible::Notification);
    // The name holds just the latest announcement and stays empty while there has been none.
    QCOMPARE(notification->text(QAccessible::Name), expected.isEmpty() ? QString() : expected.last());
}

void AccessibilityTest::focusComesBackAfterEachBox_data()
{
    QTest::addColumn<QList<int>>("keys");
    QTest::newRow("the error box") << QList<int>{kEquals};
    QTest::newRow("the information box") << QList<int>{5, kDivide, 11, kEquals};
}

// No box shower is set here, so the box really runs and takes the focus away from the key.
void AccessibilityTest::focusComesBackAfterEachBox()
{
    QFETCH(QList<int>, keys);
    // The last key is the one that opens the box. The closer is queued right before it; queued
    // earlier, it could fire with no box up and fail its QVERIFY.
    const int last = keys.takeLast();
    for (int control : keys)
        Press(control);
    CloseNextBox();
    Press(last);
    QVERIFY(!QApplication::activeModalWidget());
    // Activation can come back through events handled after Press has returned, so both checks
    // retry. The focus belongs on the pressed key, not on the display.
    QTRY_COMPARE(QApplication::focusWidget(), form->Button(last));
    QTRY_COMPARE(QApplication::activeWindow(), form.get());
}

QTEST_MAIN(AccessibilityTest)
#include "AccessibilityTest.moc"
