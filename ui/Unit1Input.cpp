// The window's display input: the keyboard (Keyboard.h decides), copying,
// the double click, and every way text is pasted or dropped into Edit1.

#include "Unit1.h"

#include <QAction>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QCoreApplication>
#include <QEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QMouseEvent>
#include <QPushButton>

#include "Keyboard.h"

bool TForm1::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress && HandleKeyboard(watched, static_cast<QKeyEvent*>(event)))
        return true;
    if (watched == Edit1 && event->type() == QEvent::MouseButtonDblClick && SelectNumber(event))
        return true;
    if (watched == Edit1 && CutInsertion(event))
        return true;
    return QWidget::eventFilter(watched, event);
}

// A key press in Edit1, on a key or on the window, as Keyboard.h has it.
// Returns whether it was handled here.
bool TForm1::HandleKeyboard(QObject* watched, QKeyEvent* event)
{
    // While Space holds a key down, the key alone has the keyboard: Escape
    // lets it go without a click, as a QPushButton does.
    if (const auto* key = qobject_cast<QPushButton*>(focusWidget()); key && key->isDown())
        return false;
    const QString text = Edit1->text();
    // Edit1 is focused also when an event it ignored comes on to the window.
    const DisplayState display{text, Edit1->cursorPosition(), Edit1->selectionStart(), Edit1->selectionLength(),
                               watched == Edit1 || focusWidget() == Edit1};
    const KeyboardAction action = KeyboardActionFor(*event, display);
    switch (action.What) {
    case KeyboardAction::Leave:
        return false;
    case KeyboardAction::Ignore:
        return true;
    case KeyboardAction::Press:
        RunKey(*action.Key);
        return true;
    case KeyboardAction::Copy:
        CopyDisplay();
        return true;
    case KeyboardAction::DecimalMark: {
        if (watched != Edit1)
            Edit1->setFocus(Qt::OtherFocusReason);
        // Typed as the main keys' mark would be; straight to Edit1, past
        // this filter, which would take the keypad's key again.
        QKeyEvent typed(QEvent::KeyPress, event->key(), event->modifiers() & ~Qt::KeypadModifier,
                        QString(QLatin1Char(decimalMark_)), event->isAutoRepeat(), event->count());
        static_cast<QObject*>(Edit1)->event(&typed);
        event->accept();
        return true;
    }
    case KeyboardAction::ToDisplay:
        if (watched == Edit1)
            return false;
        // Not a Tab's focus, which would select the whole display.
        Edit1->setFocus(Qt::OtherFocusReason);
        QCoreApplication::sendEvent(Edit1, event);
        // Handled, even where Edit1 ignored it (Up, Down): it goes no
        // further.
        event->accept();
        return true;
    }
    return false;
}

// The selection, or the whole display when nothing is selected; an empty
// display leaves the clipboard as it was.
void TForm1::CopyDisplay()
{
    if (Edit1->hasSelectedText())
        Edit1->copy();
    else if (!Edit1->text().isEmpty())
        QGuiApplication::clipboard()->setText(Edit1->text());
}

// A double click selects the whole number, not the run of digits up to a
// comma: Edit1 selects its word (and starts its wait for a triple click),
// then the selection grows to all of it.
bool TForm1::SelectNumber(QEvent* event)
{
    if (static_cast<QMouseEvent*>(event)->button() != Qt::LeftButton)
        return false;
    static_cast<QObject*>(Edit1)->event(event);
    Edit1->selectAll();
    return true;
}

// Every way a user inserts text into Edit1 (Ctrl+V or Shift+Insert, the
// context menu, the X11 selection with the middle button, a drop) is cut to
// its first line and to the room left before Edit1 sees it: Qt 6.4's line
// edit, handed more than its maxLength leaves room for, copied the kept
// part once for every character it kept, about a minute for a megabyte.
// Returns whether the event was handled here; one line that fits is left to
// Edit1 as it comes.
bool TForm1::CutInsertion(QEvent* event)
{
    switch (event->type()) {
    case QEvent::KeyPress:
        return static_cast<QKeyEvent*>(event)->matches(QKeySequence::Paste) && PasteFitting(false);
    case QEvent::MouseButtonRelease:
        if (static_cast<QMouseEvent*>(event)->button() != Qt::MiddleButton ||
            !QGuiApplication::clipboard()->supportsSelection())
            return false;
        // As Edit1 does: the selection is pasted at the cursor, replacing
        // nothing.
        Edit1->deselect();
        return PasteFitting(true);
    case QEvent::ContextMenu:
        ShowDisplayMenu(static_cast<QContextMenuEvent*>(event)->globalPos());
        return true;
    case QEvent::Drop:
        return DropFitting(static_cast<QDropEvent*>(event));
    default:
        return false;
    }
}

// The start of inserted text that goes in place of `replaced` characters of
// Edit1: its first line, as much of it as fits, never ending in half a
// surrogate pair.
QString TForm1::FittingPart(const QString& whole, int replaced) const
{
    return Edit1->Fitting(FirstLine(whole), replaced);
}

// Pastes the clipboard (or the X11 selection) over Edit1's selection when it
// is cut; returns false, doing nothing, when it goes in whole.
bool TForm1::PasteFitting(bool selection)
{
    const QString text = QGuiApplication::clipboard()->text(selection ? QClipboard::Selection : QClipboard::Clipboard);
    const QString kept = FittingPart(text, Edit1->selectionLength());
    if (kept.size() == text.size())
        return false;
    Edit1->insert(kept);
    return true;
}

// A drop inserts at the pointer and replaces nothing; the inserted text is
// left selected, as Edit1 leaves it.
bool TForm1::DropFitting(QDropEvent* drop)
{
    const QString text = drop->mimeData()->text();
    const QString kept = FittingPart(text, 0);
    if (kept.size() == text.size())
        return false;
    drop->acceptProposedAction();
    const int at = Edit1->cursorPositionAt(drop->position().toPoint());
    Edit1->setCursorPosition(at);
    Edit1->insert(kept);
    Edit1->setSelection(at, static_cast<int>(kept.size()));
    Edit1->setFocus(Qt::MouseFocusReason);
    return true;
}

// Edit1's own context menu, whose "Paste" cuts the clipboard to fit.
void TForm1::ShowDisplayMenu(const QPoint& globalPos)
{
    QMenu* menu = Edit1->createStandardContextMenu();
    // Found by its caption, translated as Qt translates it; Qt 6.4 names
    // none of the menu's actions.
    const QString caption = QLineEdit::tr("&Paste");
    for (QAction* action : menu->actions()) {
        if (action->text().section(u'\t', 0, 0) != caption)
            continue;
        disconnect(action, &QAction::triggered, Edit1, nullptr);
        connect(action, &QAction::triggered, this, [this] {
            if (!PasteFitting(false))
                Edit1->paste();
        });
    }
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->popup(globalPos);
}

// Presses that reach the window: with no control focused, or left over by
// Edit1 or a key, which Keyboard.h then judges as it did for the control.
void TForm1::keyPressEvent(QKeyEvent* event)
{
    if (!HandleKeyboard(this, event))
        QWidget::keyPressEvent(event);
}
