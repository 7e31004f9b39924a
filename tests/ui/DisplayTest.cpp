// The display's own behaviour as a line edit: editing by keyboard and mouse
// against the text, caret and selection expected; its look against a plain
// QLineEdit made up as the display is; and what a screen reader reads of it
// at the display limit.

#include <QAccessible>
#include <QApplication>
#include <QClipboard>
#include <QGroupBox>
#include <QGuiApplication>
#include <QStyleHints>
#include <QImage>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QLocale>
#include <QPixmap>
#include <QTest>

#include <memory>
#include <vector>

#include "BoxRecorder.h"
#include "CalculatorHost.h"
#include "Unit1.h"

namespace {

// Qt's caret positions and the int columns below need an int, so the limit is converted once here.
constexpr int kLimit = static_cast<int>(kDisplayLimit);

// Keys of a script, separated by blanks: a name (Left, Right, Home, End,
// Back, Del, Z, A, X, V, Ins), with "S+" for Shift, "C+" for Ctrl and
// "CS+" for both; or "'c" to type the character c.
void Play(QWidget* to, const QString& script)
{
    // Splitting at blanks means that a script can't type a blank. Repeated blanks make no empty
    // steps.
    for (const QString& step : script.split(u' ', Qt::SkipEmptyParts)) {
        // Everything after the quote is typed, so '345 sends three characters.
        if (step.startsWith(u'\'')) {
            QTest::keyClicks(to, step.mid(1));
            continue;
        }
        Qt::KeyboardModifiers modifiers;
        QString name = step;
        // indexOf gives -1 without a plus, and the test for more than 0 leaves such a step whole.
        // For "CS+Left" plus is 2, the prefix is "CS" and the name is "Left".
        if (const qsizetype plus = step.indexOf(u'+'); plus > 0) {
            const QString prefix = step.left(plus);
            // Looks for each letter separately, so "CS" sets both modifiers and their order
            // doesn't matter.
            if (prefix.contains(u'S'))
                modifiers |= Qt::ShiftModifier;
            if (prefix.contains(u'C'))
                modifiers |= Qt::ControlModifier;
            name = step.mid(plus + 1);
        }
        static const std::pair<const char*, Qt::Key> keys[] = {
            {"Left", Qt::Key_Left},
            {"Right", Qt::Key_Right},
            {"Home", Qt::Key_Home},
            {"End", Qt::Key_End},
            {"Back", Qt::Key_Backspace},
            {"Del", Qt::Key_Delete},
            {"Z", Qt::Key_Z},
            {"A", Qt::Key_A},
            {"X", Qt::Key_X},
            {"V", Qt::Key_V},
            {"Ins", Qt::Key_Insert},
        };
        Qt::Key key = Qt::Key_unknown;
        for (const auto& [n, k] : keys)
            if (name == QLatin1String(n))
                key = k;
        // On an unknown name this returns from Play only. The caller carries on with its own
        // checks, but the row is already recorded as failed.
        QVERIFY2(key != Qt::Key_unknown, qPrintable(step));
        QTest::keyClick(to, key, modifiers);
    }
}

} // namespace

// Every row gets a new form from init and loses it in cleanup, so text, undo history and selection
// never pass from one row to the next. The recorder is a member of the test object and keeps its
// list over all rows.
class DisplayTest : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void editing_data();
    void editing();
    void mouse_data();
    void mouse();
    void inputMethod_data();
    void inputMethod();
    void caretStaysInView_data();
    void caretStaysInView();
    void looksAsQtsLineEdit_data();
    void looksAsQtsLineEdit();
    void screenReaderReadsTheWholeLimit();

private:
    // Owned here so that cleanup can destroy it at a known point, before it looks for widgets left
    // behind.
    std::unique_ptr<TForm1> form;
    BoxRecorder boxes;
};

// Runs before every row. If a check fails here, Qt Test skips the row's test function.
void DisplayTest::init()
{
    // Set before the form is made, so the form is built with Turkish already the default, whatever
    // the machine's own locale is.
    QLocale::setDefault(QLocale(QLocale::Turkish, QLocale::Turkey));
    form = std::make_unique<TForm1>();
    // The shower keeps a pointer to boxes, so boxes has to outlive the form. Without it a box
    // would wait for somebody to close it.
    form->SetBoxShower(boxes.Shower());
    form->show();
    // Focus and the caret depend on the window being active, so the keys must not be sent sooner.
    QVERIFY(QTest::qWaitForWindowActive(form.get()));
}

// Runs after every row, failed ones included, so the next starts from the same state.
void DisplayTest::cleanup()
{
    form.reset();
    // The cut rows put text on the clipboard, which belongs to the application and would outlive
    // the form.
    QGuiApplication::clipboard()->clear();
    // With the form gone, a top-level widget still alive here was left behind by the row.
    QVERIFY(QApplication::topLevelWidgets().isEmpty());
}

// The first three columns set up the display and the keys, and the last four give the text, caret
// and selection expected afterwards. Positions count UTF-16 units from 0, so in "123" the caret
// can stand at 0 to 3.
void DisplayTest::editing_data()
{
    QTest::addColumn<QString>("display");
    QTest::addColumn<int>("caret");
    QTest::addColumn<QString>("keys");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("cursor");
    QTest::addColumn<int>("selectionStart"); // -1: nothing selected
    QTest::addColumn<QString>("selected");

    const QString none;
    QTest::newRow("backspace at the end") << "123" << 3 << "Back"
                                          << "12" << 2 << -1 << none;
    QTest::newRow("backspace at the start does nothing") << "123" << 0 << "Back"
                                                         << "123" << 0 << -1 << none;
    QTest::newRow("delete") << "123" << 1 << "Del"
                            << "13" << 1 << -1 << none;
    QTest::newRow("delete at the end does nothing") << "123" << 3 << "Del"
                                                    << "123" << 3 << -1 << none;
    // Two steps left take the caret from 3 to 1. The 9 goes in after the 1 and the caret moves
    // past it to 2.
    QTest::newRow("typed between digits") << "123" << 3 << "Left Left '9"
                                          << "1923" << 2 << -1 << none;
    QTest::newRow("home, then typed") << "123" << 3 << "Home '9"
                                      << "9123" << 1 << -1 << none;
    QTest::newRow("end") << "123" << 0 << "End"
                         << "123" << 3 << -1 << none;
    QTest::newRow("left stops at the start") << "12" << 1 << "Left Left Left"
                                             << "12" << 0 << -1 << none;
    QTest::newRow("right stops at the end") << "12" << 1 << "Right Right"
                                            << "12" << 2 << -1 << none;
    // The selection runs from its fixed end at 5 back to the caret at 3, so the caret and the
    // selection's start are equal.
    QTest::newRow("shift+left selects") << "12345" << 5 << "S+Left S+Left"
                                        << "12345" << 3 << 3 << "45";
    // Three steps right reach 4 and one back gives 3. The fixed end stays at 1, so the selection
    // shrinks to "23" instead of starting afresh.
    QTest::newRow("shift+right, back with shift+left") << "12345" << 1 << "S+Right S+Right S+Right S+Left"
                                                       << "12345" << 3 << 1 << "23";
    QTest::newRow("typed over the selection") << "12345" << 5 << "S+Left S+Left '9"
                                              << "1239" << 4 << -1 << none;
    // The caret is at 3 with 1 to 3 selected. Left goes to 2, one step from the caret, not to the
    // selection's start at 1.
    QTest::newRow("left from a selection steps from the caret") << "12345" << 1 << "S+Right S+Right Left"
                                                                << "12345" << 2 << -1 << none;
    // The mirror case: the caret is at 2 with 2 to 4 selected, and Right goes to 3, not to the
    // selection's end at 4.
    QTest::newRow("right from a selection steps from the caret") << "12345" << 4 << "S+Left S+Left Right"
                                                                 << "12345" << 3 << -1 << none;
    QTest::newRow("shift+home") << "12345" << 3 << "S+Home"
                                << "12345" << 0 << 0 << "123";
    QTest::newRow("shift+end") << "12345" << 3 << "S+End"
                               << "12345" << 5 << 3 << "45";
    QTest::newRow("ctrl+a") << "12345" << 2 << "C+A"
                            << "12345" << 5 << 0 << "12345";
    QTest::newRow("ctrl+a, backspace") << "12345" << 2 << "C+A Back"
                                       << "" << 0 << -1 << none;
    QTest::newRow("ctrl+a, delete") << "12345" << 2 << "C+A Del"
                                    << "" << 0 << -1 << none;
    QTest::newRow("ctrl+left over words") << "12,5 34" << 7 << "C+Left"
                                          << "12,5 34" << 5 << -1 << none;
    // The first jump lands before "34" at 5, the second before the "5" at 3, so the comma ends a
    // word for the keyboard. A double click treats the same text as one number, as mouse_data
    // shows.
    QTest::newRow("ctrl+left twice") << "12,5 34" << 7 << "C+Left C+Left"
                                     << "12,5 34" << 3 << -1 << none;
    // The jump goes over the blank as well and stops where the next word starts, at 3.
    QTest::newRow("ctrl+right") << "12 34" << 0 << "C+Right"
                                << "12 34" << 3 << -1 << none;
    QTest::newRow("ctrl+shift+left selects a word") << "12 34" << 5 << "CS+Left"
                                                    << "12 34" << 3 << 3 << "34";
    // Removes back to the word's start at 3, so the blank before it stays. Ctrl+Delete below
    // removes the blank with the word, because the next word starts after it.
    QTest::newRow("ctrl+backspace") << "12 34" << 5 << "C+Back"
                                    << "12 " << 3 << -1 << none;
    QTest::newRow("ctrl+delete") << "12 34" << 0 << "C+Del"
                                 << "34" << 0 << -1 << none;
    // The character takes two UTF-16 units, so the text has length 3. One Backspace must remove
    // both, as half a pair is no valid character.
    QTest::newRow("backspace takes a surrogate pair") << QString::fromUtf8("1\xF0\x9F\x98\x80") << 3 << "Back"
                                                      << "1" << 1 << -1 << none;
    QTest::newRow("left steps over a surrogate pair") << QString::fromUtf8("1\xF0\x9F\x98\x80") << 3 << "Left"
                                                      << QString::fromUtf8("1\xF0\x9F\x98\x80") << 1 << -1 << none;
    // Characters typed in a row are undone together: one Ctrl+Z removes all of "345".
    QTest::newRow("undo of typing") << "12" << 2 << "'345 C+Z"
                                    << "12" << 2 << -1 << none;
    QTest::newRow("undo, redo") << "12" << 2 << "'345 C+Z CS+Z"
                                << "12345" << 5 << -1 << none;
    QTest::newRow("undo of backspaces") << "12345" << 5 << "Back Back C+Z"
                                        << "12345" << 5 << -1 << none;
    // Undo brings back the selection with the text: "45" is selected again, with the caret at 3 as
    // it was before the 9.
    QTest::newRow("undo of typing over a selection") << "12345" << 5 << "S+Left S+Left '9 C+Z"
                                                     << "12345" << 3 << 3 << "45";
    QTest::newRow("undo with nothing to undo") << "12" << 1 << "C+Z"
                                               << "12" << 1 << -1 << none;
    QTest::newRow("cut, then paste at home") << "12345" << 5 << "S+Left S+Left C+X Home C+V"
                                             << "45123" << 2 << -1 << none;
    QTest::newRow("cut, undo") << "12345" << 5 << "S+Left S+Left C+X C+Z"
                               << "12345" << 3 << 3 << "45";
    QTest::newRow("shift+insert pastes") << "12345" << 5 << "S+Left C+X Home S+Ins"
                                         << "51234" << 1 << -1 << none;
    // At the limit a typed character is dropped: the text and caret stay put, and editing also
    // checks that no message box appears.
    QTest::newRow("typed at the limit does nothing")
        << QString(kLimit, u'1') << kLimit << "'5" << QString(kLimit, u'1') << kLimit << -1 << none;
    // One place is left, so typing at the start still works and fills the display to exactly
    // kLimit.
    QTest::newRow("typed one short of the limit")
        << QString(kLimit - 1, u'1') << 0 << "'5" << u'5' + QString(kLimit - 1, u'1') << 1 << -1 << none;
    QTest::newRow("backspace at the limit")
        << QString(kLimit, u'1') << kLimit << "Back" << QString(kLimit - 1, u'1') << kLimit - 1 << -1 << none;
}

// Sets up text and caret, plays the keys, then compares the whole state of the display, so a key
// that gets the text right but misplaces the caret still fails.
void DisplayTest::editing()
{
    QFETCH(QString, display);
    QFETCH(int, caret);
    QFETCH(QString, keys);
    QFETCH(QString, text);
    QFETCH(int, cursor);
    QFETCH(int, selectionStart);
    QFETCH(QString, selected);

    auto* edit = form->Edit1;
    edit->setFocus();
    edit->setText(display);
    // Has to follow setText, which moves the caret to the end of the new text.
    edit->setCursorPosition(caret);
    Play(edit, keys);
    // QVERIFY keeps texts of up to kLimit characters out of the failure message.
    QVERIFY(edit->text() == text);
    QCOMPARE(edit->cursorPosition(), cursor);
    QCOMPARE(edit->selectionStart(), selectionStart);
    QCOMPARE(edit->selectedText(), selected);
    // The list is never emptied between rows, so a box shown in one row also fails the editing
    // rows after it.
    QVERIFY(boxes.Shown.isEmpty());
}

// X is in pixels from the display's left edge. 0 is meant to fall before the text and 199 beyond
// its end, so the rows rely on the text being narrower than that in the display's font.
void DisplayTest::mouse_data()
{
    QTest::addColumn<QString>("display");
    QTest::addColumn<QString>("actions"); // "click X", "shift X", "drag X Y", "double X", "triple X"
    QTest::addColumn<int>("cursor");
    QTest::addColumn<QString>("selected");

    const QString digits = QStringLiteral("1234567890");
    QTest::newRow("click left of the text") << digits << "click 0" << 0 << QString();
    QTest::newRow("click right of the text") << digits << "click 199" << 10 << QString();
    QTest::newRow("drag right to left") << digits << "drag 199 0" << 0 << digits;
    // The first click fixes one end of the selection at 0, and the shifted click carries the caret
    // to 10.
    QTest::newRow("click, shift+click") << digits << "click 0 shift 199" << 10 << digits;
    // Takes in the comma and the blank, which divide words for Ctrl+Left, so all seven characters
    // are selected.
    QTest::newRow("double click takes the whole number")
        << QStringLiteral("12,5 34") << "double 10" << 7 << QStringLiteral("12,5 34");
    QTest::newRow("triple click takes the line")
        << QStringLiteral("12 34") << "triple 10" << 5 << QStringLiteral("12 34");
    QTest::newRow("a click after a selection clears it") << digits << "double 10 click 0" << 0 << QString();
}

// Carries out the actions in turn and checks only the final caret and selection.
void DisplayTest::mouse()
{
    QFETCH(QString, display);
    QFETCH(QString, actions);
    QFETCH(int, cursor);
    QFETCH(QString, selected);

    auto* edit = form->Edit1;
    edit->setText(display);
    const int y = edit->height() / 2;
    const QStringList words = actions.split(u' ');
    // Actions are read as a name and an X. A drag has a second X, which the extra ++i in its
    // branch steps over: "drag 199 0" moves i from 0 to 1 and then to 3, the end of the list.
    for (qsizetype i = 0; i < words.size(); i += 2) {
        const QString what = words.at(i);
        const QPoint at(words.at(i + 1).toInt(), y);
        // Apart from the last press, so no two steps make a double click.
        QTest::qWait(QGuiApplication::styleHints()->mouseDoubleClickInterval() + 50);
        if (what == u"click") {
            QTest::mouseClick(edit, Qt::LeftButton, {}, at);
        } else if (what == u"shift") {
            QTest::mouseClick(edit, Qt::LeftButton, Qt::ShiftModifier, at);
        } else if (what == u"drag") {
            const QPoint to(words.at(i + 2).toInt(), y);
            ++i;
            QTest::mousePress(edit, Qt::LeftButton, {}, at);
            // Moves by way of the halfway point with the button still held, so the display sees a
            // drag, not just a press and a release in different places.
            QTest::mouseMove(edit, (at + to) / 2);
            QTest::mouseMove(edit, to);
            QTest::mouseRelease(edit, Qt::LeftButton, {}, to);
        } else if (what == u"double" || what == u"triple") {
            QTest::mouseDClick(edit, Qt::LeftButton, {}, at);
            // The third click follows at once, without the wait that separates steps, and so still
            // belongs to the double click.
            if (what == u"triple")
                QTest::mouseClick(edit, Qt::LeftButton, {}, at);
        } else {
            // A misspelt action fails the row instead of being passed over in silence.
            QFAIL(qPrintable(what));
        }
    }
    QCOMPARE(edit->cursorPosition(), cursor);
    QCOMPARE(edit->selectedText(), selected);
}

// An input method's events, one a step: "pre:TEXT" composes TEXT,
// "commit:TEXT" ends the composition with TEXT, "replace:FROM:LENGTH:TEXT"
// commits TEXT over LENGTH characters from FROM relative to the caret,
// "select:A:B" selects from A to B, "undo" is Ctrl+Z.
void DisplayTest::inputMethod_data()
{
    // Steps are a list here, not one string split at blanks, so a step's text may contain a blank.
    QTest::addColumn<QString>("display");
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("cursor");

    const QString e = QString::fromUtf8("\xC3\xA9");
    QTest::newRow("a dead key") << "12" << QStringList{QString::fromUtf8("pre:\xC2\xB4"), "commit:" + e} << "12" + e
                                << 3;
    QTest::newRow("a compose sequence") << "1" << QStringList{"pre:~", "pre:~n", QString::fromUtf8("commit:\xC3\xB1")}
                                        << QString::fromUtf8("1\xC3\xB1") << 2;
    // Text still being composed is not part of text(), so neither the text nor the caret position
    // changes until it is committed.
    QTest::newRow("composing shows nothing in the text") << "12" << QStringList{"pre:~"} << "12" << 2;
    QTest::newRow("a composition given up") << "12" << QStringList{"pre:~", "pre:"} << "12" << 2;
    // Selecting from 2 to 4 covers "34". The commit replaces it with the 9 and leaves the caret
    // after that, at 3.
    QTest::newRow("committed over the selection") << "12345" << QStringList{"select:2:4", "commit:9"} << "1295" << 3;
    // Starts one character before the caret and replaces one, so the plain e gives way to the
    // accented one and the length stays 2.
    QTest::newRow("committed in place of the character before")
        << "1e" << QStringList{"replace:-1:1:" + e} << "1" + e << 2;
    // A single undo removes the committed character. The composition before it is no undo step of
    // its own.
    QTest::newRow("undone") << "12" << QStringList{"pre:~", "commit:" + e, "undo"} << "12" << 2;
    // There is room for one character only, so the 2 is kept and the 3 is cut off, rather than the
    // whole commit being refused.
    QTest::newRow("cut at the limit") << QString(kLimit - 1, u'1') << QStringList{"commit:23"}
                                      << QString(kLimit - 1, u'1') + u'2' << kLimit;
}

// Sends the events straight to the display, so no input method has to be installed or running.
void DisplayTest::inputMethod()
{
    QFETCH(QString, display);
    QFETCH(QStringList, steps);
    QFETCH(QString, text);
    QFETCH(int, cursor);

    auto* edit = form->Edit1;
    edit->setFocus();
    edit->setText(display);
    for (const QString& step : steps) {
        // The parts are divided at colons, so TEXT can't contain one. "pre:" yields an empty
        // second part, and composing an empty text is how a composition is given up.
        const QStringList parts = step.split(u':');
        if (parts[0] == u"pre") {
            // The attribute puts the caret at the end of the composed text, and its length of 1
            // keeps the caret visible.
            QInputMethodEvent event(parts[1], {{QInputMethodEvent::Cursor, static_cast<int>(parts[1].size()), 1}});
            // sendEvent returns only after the event has been handled, so an event on the stack is
            // enough.
            QCoreApplication::sendEvent(edit, &event);
        } else if (parts[0] == u"commit") {
            QInputMethodEvent event;
            event.setCommitString(parts[1]);
            QCoreApplication::sendEvent(edit, &event);
        } else if (parts[0] == u"replace") {
            QInputMethodEvent event;
            // setCommitString takes the text first, then the start relative to the caret, then the
            // length, which is not the order of the step's parts.
            event.setCommitString(parts[3], parts[1].toInt(), parts[2].toInt());
            QCoreApplication::sendEvent(edit, &event);
        } else if (parts[0] == u"select") {
            // setSelection wants a start and a length, so "select:2:4" becomes 2 and 2.
            edit->setSelection(parts[1].toInt(), parts[2].toInt() - parts[1].toInt());
        } else if (parts[0] == u"undo") {
            QTest::keyClick(edit, Qt::Key_Z, Qt::ControlModifier);
        } else {
            QFAIL(qPrintable(step));
        }
    }
    QVERIFY(edit->text() == text);
    QCOMPARE(edit->cursorPosition(), cursor);
}

void DisplayTest::caretStaysInView_data()
{
    QTest::addColumn<int>("length");
    QTest::addColumn<QString>("keys");

    // A short text, a long one and one a character below the limit. In the last, "typed in the
    // middle" accepts the 5 and reaches the limit, so the 6 has no room, but the caret must still
    // be in view.
    for (const int length : {30, 10000, kLimit - 1}) {
        const QByteArray n = QByteArray::number(length);
        QTest::addRow("%s, home", n.data()) << length << "Home";
        QTest::addRow("%s, home, right", n.data()) << length << "Home Right Right Right";
        QTest::addRow("%s, left", n.data()) << length << "Left Left Left";
        QTest::addRow("%s, ctrl+left", n.data()) << length << "C+Left";
        QTest::addRow("%s, home, end", n.data()) << length << "Home End";
        QTest::addRow("%s, backspace", n.data()) << length << "Back Back";
        QTest::addRow("%s, typed in the middle", n.data()) << length << "Home C+Right '5 '6";
    }
}

// Wherever the caret goes, the display scrolls so that it shows.
void DisplayTest::caretStaysInView()
{
    QFETCH(int, length);
    QFETCH(QString, keys);

    auto* edit = form->Edit1;
    edit->setFocus();
    QString text(length, u'1');
    // A blank halfway gives Ctrl+Left and Ctrl+Right a word to stop at. With length 30 it stands
    // at 15, so Home and then Ctrl+Right puts the caret at 16.
    text[length / 2] = u' ';
    edit->setText(text);
    // Plays one key at a time and checks after each, so a caret out of view in the middle of a
    // script isn't hidden by a later key.
    for (const QString& key : keys.split(u' ')) {
        Play(edit, key);
        (void)edit->grab();
        // The rectangle is in the display's own coordinates and is read after the grab, as
        // painting may settle how far the text is scrolled.
        const QRect caret = edit->inputMethodQuery(Qt::ImCursorRectangle).toRect();
        // Only the centre has to lie inside, so a caret at the very edge may reach a little past
        // it.
        QVERIFY2(edit->rect().contains(caret.center()),
                 qPrintable(QStringLiteral("after %1 the caret is at %2").arg(key).arg(caret.center().x())));
    }
}

void DisplayTest::looksAsQtsLineEdit_data()
{
    QTest::addColumn<QString>("display");
    QTest::addColumn<bool>("focused");
    QTest::addColumn<int>("caret");
    QTest::addColumn<int>("selectionLength"); // selected leftwards from caret

    const QString wide = QStringLiteral("12345678901234567890123456789012345678901234567890");
    QTest::newRow("empty") << QString() << false << 0 << 0;
    QTest::newRow("empty, focused") << QString() << true << 0 << 0;
    QTest::newRow("12") << QStringLiteral("12") << false << 2 << 0;
    QTest::newRow("12, focused") << QStringLiteral("12") << true << 2 << 0;
    QTest::newRow("-0,5, caret inside") << QStringLiteral("-0,5") << true << 1 << 0;
    QTest::newRow("credits") << QString::fromUtf8("Programlayanlar: \xC3\x87\xC4\xB1\xC4\x9F") << true << 5 << 0;
    // The caret is put at 4 and two characters leftwards are selected, "34", which leaves the
    // caret at 2.
    QTest::newRow("selection") << QStringLiteral("12345") << true << 4 << 2;
    QTest::newRow("wider than the display, caret at the end") << wide << true << 50 << 0;
    QTest::newRow("wider than the display, caret at the start") << wide << true << 0 << 0;
    QTest::newRow("wider than the display, selection") << wide << true << 50 << 5;
}

// A short display is drawn pixel for pixel as Qt's own line edit draws it,
// focus ring, caret and selection included. (Past DisplayField::kWholeText
// characters the run laid out starts where QLineEdit's line has a
// fractional x, so glyphs may sit a fraction of a pixel apart from Qt's.)
void DisplayTest::looksAsQtsLineEdit()
{
    QFETCH(QString, display);
    QFETCH(bool, focused);
    QFETCH(int, caret);
    QFETCH(int, selectionLength);

    auto* edit = form->Edit1;
    // Made up as the display is, in its place.
    // Hidden until the display's grab: the focus ring is chosen against how
    // a control looked in its place just before it took the focus, which
    // must be the display itself, not a line edit lying over it.
    auto* reference = new QLineEdit(form->GroupBox1);
    // The same geometry, length limit and, in prepare, font leave the drawing itself as the only
    // thing that can differ.
    reference->setGeometry(edit->geometry());
    reference->setMaxLength(edit->maxLength());
    reference->hide();
    // Painted after every step: where a line edit scrolls to depends on
    // where its caret was at its last paint.
    const auto prepare = [&](QLineEdit* line, auto* self) {
        // self keeps the widget's own type. QLineEdit's setText, setCursorPosition and
        // setSelection aren't virtual, so calls through line would miss any version the display
        // has of its own.
        self->setText(display);
        line->setFont(edit->font());
        (void)line->grab();
        // Each takes the focus here, with its text, whatever had it before
        // (the display has it from the window's start): the ring is chosen
        // against how it looked just then.
        form->Button(1)->setFocus(Qt::OtherFocusReason);
        if (focused)
            line->setFocus(Qt::OtherFocusReason);
        (void)line->grab();
        // Comes after a paint with the caret at the end of the text, so both widgets scroll to the
        // new position from the same starting point.
        self->setCursorPosition(caret);
        (void)line->grab();
        // A negative length selects leftwards and leaves the caret at the selection's left end.
        if (selectionLength > 0)
            self->setSelection(caret, -selectionLength);
        QCoreApplication::processEvents();
    };
    // The display is prepared and grabbed before the reference is first shown, and the reference
    // then goes through exactly the same steps.
    prepare(edit, edit);
    const QImage shown = edit->grab().toImage();
    // Moves the display behind its siblings, so the reference lies on top when it is shown in the
    // same place.
    edit->lower();
    reference->show();
    prepare(reference, reference);
    const QImage expected = reference->grab().toImage();
    // Comparing sizes first gives a clearer message than a difference in pixels would.
    QCOMPARE(shown.size(), expected.size());
    if (shown != expected) {
        // The pictures go to the directory the test runs in, and a later row that fails overwrites
        // them.
        shown.save(QStringLiteral("display-shown.png"));
        expected.save(QStringLiteral("display-expected.png"));
        QFAIL("the display differs from QLineEdit's look (display-shown.png, display-expected.png)");
    }
    // A failed check returns before this line. The reference is then deleted with its parent,
    // GroupBox1.
    delete reference;
}

// The whole text at the limit reaches a screen reader, and the caret is
// followed wherever it goes.
void DisplayTest::screenReaderReadsTheWholeLimit()
{
    // The text ends in "23" after nothing but ones, so reading the last two characters shows that
    // the true end was reached.
    const QString whole = QString(kLimit - 2, u'1') + QStringLiteral("23");
    auto* edit = form->Edit1;
    edit->setFocus();
    edit->setText(whole);
    QAccessibleTextInterface* text = QAccessible::queryAccessibleInterface(edit)->textInterface();
    QVERIFY(text);
    // The count must be the full limit, even though only a small part of such a text fits in the
    // display.
    QCOMPARE(text->characterCount(), kLimit);
    QVERIFY(text->text(0, kLimit) == whole);
    QCOMPARE(text->text(kLimit - 2, kLimit), QStringLiteral("23"));
    QCOMPARE(text->cursorPosition(), kLimit);

    // Each move starts where the one before ended: one step left from the end, then the start,
    // then the end again.
    const std::pair<Qt::Key, int> moves[] = {{Qt::Key_Left, kLimit - 1}, {Qt::Key_Home, 0}, {Qt::Key_End, kLimit}};
    for (const auto& [key, caret] : moves) {
        QTest::keyClick(edit, key);
        QCOMPARE(text->cursorPosition(), caret);
    }

    // The first argument is the number of the selection, the others its start and the position
    // after its last character.
    text->setSelection(0, kLimit - 2, kLimit);
    QCOMPARE(edit->selectedText(), QStringLiteral("23"));
    // The caret's character is where the display shows it.
    QTest::keyClick(edit, Qt::Key_End);
    // Lets pending events run before positions are asked for, so they match the display after the
    // jump to the end.
    QCoreApplication::processEvents();
    // characterRect answers in screen coordinates, so its centre is mapped back before it is
    // compared with the display's own rectangle.
    const QRect last = text->characterRect(kLimit - 1);
    QVERIFY(edit->rect().contains(edit->mapFromGlobal(last.center())));
    // The way back must agree: the point at the centre of the last character leads to that
    // character's offset.
    QCOMPARE(text->offsetAtPoint(last.center()), kLimit - 1);
}

// Creates a full QApplication, which the widgets, the clipboard and the grabs need.
QTEST_MAIN(DisplayTest)
#include "DisplayTest.moc"
