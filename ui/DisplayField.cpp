// The display's editing: its keys, undo and redo, the caret's blinking
// and focus; DisplayFieldLayout.cpp lays it out and draws it,
// DisplayFieldInput.cpp takes the mouse, drops, the menu and input methods.

#include "DisplayField.h"

#include <QApplication>
#include <QClipboard>
#include <QFocusEvent>
#include <QGuiApplication>
#include <QInputMethod>
#include <QKeyEvent>
#include <QStyle>
#include <QStyleHints>
#include <QStyleOptionFrame>

#include <algorithm>
#include <utility>

namespace {

// Edits of more characters than this go through setText, which keeps no
// per-character undo record in the line edit.
constexpr int kLargeEdit = 4096;

// Typed text that a line edit takes, as Qt's input control judges it.
bool IsAcceptableInput(const QKeyEvent& event)
{
    const QString text = event.text();
    if (text.isEmpty())
        return false;
    const QChar c = text.at(0);
    // Format characters such as the zero-width joiner pass before the modifier test below, so a
    // keyboard layout that gives them under Ctrl+Shift can still type them.
    if (c.category() == QChar::Other_Format)
        return true;
    // The comparison is exact: Ctrl and Ctrl+Shift are refused as shortcuts, but Ctrl+Alt goes on
    // to the tests below, since Windows reports AltGr that way.
    if (event.modifiers() == Qt::ControlModifier || event.modifiers() == (Qt::ShiftModifier | Qt::ControlModifier))
        return false;
    if (c.isPrint() || c.category() == QChar::Other_PrivateUse)
        return true;
    // A character beyond U+FFFF arrives as two surrogates, and isPrint is false for the first one
    // alone, so the pair is tested as a whole.
    return c.isHighSurrogate() && text.size() > 1 && text.at(1).isLowSurrogate();
}

// Whether the platform's keys are Windows' (Qt's default where the platform
// names no other), told by a binding only they have: there Left and Right
// step from the caret out of a selection, elsewhere they go to its ends.
bool WindowsKeys()
{
    static const bool windows =
        QKeySequence::keyBindings(QKeySequence::Undo).contains(QKeySequence(Qt::ALT | Qt::Key_Backspace));
    return windows;
}

} // namespace

DisplayField::DisplayField(QWidget* parent) : QLineEdit(parent)
{
    // The line edit keeps the text and lays out none of it.
    const Qt::InputMethodHints hints = inputMethodHints();
    setEchoMode(NoEcho);
    // setEchoMode changes the input method hints to those of hidden text; the saved ones go back
    // so that input methods treat the display as an ordinary field.
    setInputMethodHints(hints);
    // As the line edit's own: kept laid out between paints.
    layout_.setCacheEnabled(true);
    connect(this, &QLineEdit::textChanged, this, &DisplayField::OnTextChanged);
    connect(this, &QLineEdit::cursorPositionChanged, this, &DisplayField::OnCursorMoved);
    connect(this, &QLineEdit::selectionChanged, this, &DisplayField::OnSelectionChanged);
}

void DisplayField::setText(const QString& text)
{
    // The recorded positions refer to the text being replaced, so undoing over the new text would
    // put characters in the wrong places.
    history_.clear();
    done_ = 0;
    Separate();
    if (!preedit_.isEmpty()) {
        preedit_.clear();
        preeditFormats_.clear();
        preeditCursor_ = -1;
        QGuiApplication::inputMethod()->reset();
    }
    QLineEdit::setText(text);
}

void DisplayField::clear()
{
    // Unlike setText this goes through Edit, so it can be undone, and it does nothing when the
    // display is read-only or already empty.
    Edit(0, static_cast<int>(text().size()), {}, StepKind::Other);
    Separate();
}

void DisplayField::insert(const QString& text)
{
    Separate();
    ReplaceSelection(text, StepKind::Other);
    Separate();
}

void DisplayField::backspace()
{
    if (hasSelectedText()) {
        Edit(selectionStart(), selectionLength(), {}, StepKind::Deleting);
        return;
    }
    const int at = cursorPosition();
    if (at == 0)
        return;
    const QString all = text();
    // One code point goes at a time: with the caret at 5 after a surrogate pair at 3 and 4, length
    // is 2 and the edit starts at 3. Half a pair is never left behind.
    const int length = at > 1 && all.at(at - 1).isLowSurrogate() && all.at(at - 2).isHighSurrogate() ? 2 : 1;
    Edit(at - length, length, {}, StepKind::Deleting);
}

void DisplayField::del()
{
    if (hasSelectedText()) {
        Edit(selectionStart(), selectionLength(), {}, StepKind::Deleting);
        return;
    }
    EnsureLayout();
    const int at = cursorPosition();
    // The layout counts from start_, hence the subtraction and addition. It steps over a whole
    // visible character, so a letter and its combining accent go together here, while backspace
    // takes the accent alone. At the end of the text next equals at and nothing is deleted.
    const int next = start_ + layout_.nextCursorPosition(at - start_);
    if (next > at)
        Edit(at, next - at, {}, StepKind::Deleting);
}

void DisplayField::cut()
{
    if (isReadOnly())
        return;
    copy();
    DeleteSelected();
}

void DisplayField::DeleteSelected()
{
    if (!hasSelectedText())
        return;
    // del records a Deleting step, which could otherwise join a run of backspaces before it or
    // take in deletions after it; the two calls keep this one a step of its own.
    Separate();
    del();
    Separate();
}

void DisplayField::copy() const
{
    if (hasSelectedText())
        QGuiApplication::clipboard()->setText(selectedText());
}

void DisplayField::paste()
{
    if (isReadOnly())
        return;
    const QString clip = QGuiApplication::clipboard()->text(QClipboard::Clipboard);
    // With an empty clipboard text a selection is still deleted, as an insertion of nothing over
    // it.
    if (!clip.isEmpty() || hasSelectedText())
        insert(clip);
}

bool DisplayField::isUndoAvailable() const
{
    return !isReadOnly() && done_ > 0;
}

bool DisplayField::isRedoAvailable() const
{
    return !isReadOnly() && done_ < history_.size();
}

void DisplayField::undo()
{
    if (!isUndoAvailable())
        return;
    const Step& step = history_[--done_];
    // Each change's position holds for the text its predecessors left, so they are taken back last
    // first. After typing "12" at 0 the changes are "1" at 0 and "2" at 1; the "2" must go before
    // the "1".
    for (auto change = step.Changes.rbegin(); change != step.Changes.rend(); ++change)
        Apply(change->Pos, static_cast<int>(change->Inserted.size()), change->Removed);
    Restore(step.AnchorBefore, step.CursorBefore);
    // Restore need not move the caret, so the run is ended here explicitly; otherwise the next
    // character typed could merge into the step before the undone one.
    Separate();
}

void DisplayField::redo()
{
    if (!isRedoAvailable())
        return;
    const Step& step = history_[done_++];
    // Forward order this time, the order in which the positions were recorded.
    for (const Change& change : step.Changes)
        Apply(change.Pos, static_cast<int>(change.Removed.size()), change.Inserted);
    Restore(step.AnchorAfter, step.CursorAfter);
    Separate();
}

QString DisplayField::Fitting(QString text, int replaced) const
{
    // With maxLength 10, 9 characters present and 2 of them replaced, room is 10 - (9 - 2) = 3, so
    // "12345" is cut to "123". Room can be negative when the text is already over the limit, hence
    // the clamp to 0 below.
    const qsizetype room = maxLength() - (this->text().size() - replaced);
    if (text.size() > room) {
        qsizetype kept = std::max<qsizetype>(room, 0);
        if (kept > 0 && text.at(kept - 1).isHighSurrogate())
            --kept;
        text.truncate(kept);
    }
    return text;
}

void DisplayField::ReplaceSelection(const QString& text, StepKind kind)
{
    const int at = hasSelectedText() ? selectionStart() : cursorPosition();
    Edit(at, hasSelectedText() ? selectionLength() : 0, text, kind);
}

void DisplayField::Edit(int pos, int length, QString inserted, StepKind kind)
{
    if (isReadOnly())
        return;
    inserted = Fitting(std::move(inserted), length);
    // Leaving before the history is touched means that a key typed into a full display neither
    // adds an empty step nor throws away the steps to redo.
    if (length == 0 && inserted.isEmpty())
        return;
    // Anchor, caret and removed text must all be read before Apply, which changes them.
    const int anchorBefore = Anchor();
    const int cursorBefore = cursorPosition();
    Change change{pos, text().mid(pos, length), inserted};
    Apply(pos, length, inserted);

    // A new edit ends the chance to redo: the steps after done_ belong to a text that no longer
    // comes about. It also makes back() the last step in force.
    history_.resize(done_);
    // Typing joins typing and deleting joins deleting, until something calls Separate. Typing over
    // a selection starts a new step because it removes text: type "12", select the "2", type "3",
    // and the "3" is undone apart from the "12". Testing done_ keeps back() off an empty history.
    const bool merge = !separate_ && done_ > 0 && kind != StepKind::Other && history_.back().Kind == kind &&
                       (kind == StepKind::Deleting || change.Removed.isEmpty());
    if (!merge) {
        history_.push_back({{}, kind, anchorBefore, cursorBefore, 0, 0});
        ++done_;
    }
    Step& step = history_.back();
    step.Changes.push_back(std::move(change));
    // Overwritten at each merge, so redo ends where the last change of the run left the caret.
    step.AnchorAfter = Anchor();
    step.CursorAfter = cursorPosition();
    separate_ = false;
}

void DisplayField::Apply(int pos, int length, const QString& inserted)
{
    // The line edit emits its signals during the calls below. The flag tells OnTextChanged that
    // the place of the change is known, and OnCursorMoved that the caret's move is no reason to
    // end the undo run.
    editing_ = true;
    unchangedBelow_ = std::min(unchangedBelow_, pos);
    // A change left of the run laid out shifts what start_ refers to, so the old scroll offset
    // can't be carried over.
    if (pos < start_)
        scrollKnown_ = false;
    // Removed and inserted characters count together: replacing 3000 with 2000 makes 5000, over
    // the limit of 4096, so the text is set whole.
    if (length + inserted.size() > kLargeEdit) {
        QString all = text();
        all.replace(pos, length, inserted);
        QLineEdit::setText(all);
        // QLineEdit::setText leaves the caret at the end of the text; an edit leaves it after what
        // was inserted.
        QLineEdit::setCursorPosition(pos + static_cast<int>(inserted.size()));
    } else {
        if (length > 0)
            QLineEdit::setSelection(pos, length);
        else
            QLineEdit::setCursorPosition(pos);
        // The calls name QLineEdit because this class's own del and insert come back here through
        // Edit. At least one of length and inserted must be non-empty: with neither, del would
        // remove the character after the caret.
        if (inserted.isEmpty())
            QLineEdit::del();
        else
            QLineEdit::insert(inserted);
    }
    editing_ = false;
}

int DisplayField::Anchor() const
{
    if (!hasSelectedText())
        return cursorPosition();
    // The end of the selection where the caret is not: for 3 to 7 with the caret at 3, the anchor
    // is 7.
    return cursorPosition() == selectionStart() ? selectionEnd() : selectionStart();
}

void DisplayField::Restore(int anchor, int cursor)
{
    if (anchor == cursor)
        QLineEdit::setCursorPosition(cursor);
    else
        QLineEdit::setSelection(anchor, cursor - anchor);
}

// As the line edit moves its caret: marking keeps the selection's other end
// where it was.
void DisplayField::MoveCursor(int pos, bool mark)
{
    pos = std::clamp(pos, 0, static_cast<int>(text().size()));
    if (mark)
        Restore(Anchor(), pos);
    else
        QLineEdit::setCursorPosition(pos);
}

void DisplayField::cursorForward(bool mark, int steps)
{
    EnsureLayout();
    // The run is laid out once, before the steps, so a large count stops at the edge of that run,
    // not necessarily at the end of the text.
    int c = cursorPosition() - start_;
    for (; steps > 0; --steps)
        c = layout_.nextCursorPosition(c);
    for (; steps < 0; ++steps)
        c = layout_.previousCursorPosition(c);
    MoveCursor(start_ + c, mark);
}

void DisplayField::cursorBackward(bool mark, int steps)
{
    cursorForward(mark, -steps);
}

void DisplayField::cursorWordForward(bool mark)
{
    EnsureLayout();
    MoveCursor(start_ + layout_.nextCursorPosition(cursorPosition() - start_, QTextLayout::SkipWords), mark);
}

void DisplayField::cursorWordBackward(bool mark)
{
    EnsureLayout();
    MoveCursor(start_ + layout_.previousCursorPosition(cursorPosition() - start_, QTextLayout::SkipWords), mark);
}

void DisplayField::SelectWordAt(int pos)
{
    EnsureLayout();
    const QString all = text();
    // Searching back from one past pos finds the word that pos itself starts. In "12 + 345" with
    // pos 5, the search from 6 gives 5; from 5 it would go on to the "+".
    int next = pos + 1;
    if (next > all.size())
        --next;
    const int from = start_ + layout_.previousCursorPosition(next - start_, QTextLayout::SkipWords);
    MoveCursor(from, false);
    int to = start_ + layout_.nextCursorPosition(from - start_, QTextLayout::SkipWords);
    // A step by words also passes the spaces after the word: from 0 in "12 + 345" it reaches 3,
    // and this brings it back to 2.
    while (to > pos && all.at(to - 1).isSpace())
        --to;
    MoveCursor(to, true);
}

// QLineEdit's keys, as its line control handles them.
bool DisplayField::ProcessKey(QKeyEvent* event)
{
    const bool readOnly = isReadOnly();
    // The first match wins, so the platform's bindings come before typed text. A key that is
    // refused because the display is read-only still counts as handled.
    if (event->matches(QKeySequence::Undo)) {
        undo();
    } else if (event->matches(QKeySequence::Redo)) {
        redo();
    } else if (event->matches(QKeySequence::SelectAll)) {
        selectAll();
    } else if (event->matches(QKeySequence::Copy)) {
        copy();
    } else if (event->matches(QKeySequence::Paste)) {
        paste();
    } else if (event->matches(QKeySequence::Cut)) {
        cut();
    } else if (event->matches(QKeySequence::DeleteEndOfLine)) {
        if (!readOnly) {
            // The end of the line is marked first so that copy and del act on it; a selection
            // already there is extended from its anchor.
            MoveCursor(static_cast<int>(text().size()), true);
            copy();
            del();
        }
    } else if (event->matches(QKeySequence::Deselect)) {
        deselect();
    } else if (event->matches(QKeySequence::MoveToStartOfLine) || event->matches(QKeySequence::MoveToStartOfBlock)) {
        MoveCursor(0, false);
    } else if (event->matches(QKeySequence::MoveToEndOfLine) || event->matches(QKeySequence::MoveToEndOfBlock)) {
        MoveCursor(static_cast<int>(text().size()), false);
    } else if (event->matches(QKeySequence::SelectStartOfLine) || event->matches(QKeySequence::SelectStartOfBlock)) {
        MoveCursor(0, true);
    } else if (event->matches(QKeySequence::SelectEndOfLine) || event->matches(QKeySequence::SelectEndOfBlock)) {
        MoveCursor(static_cast<int>(text().size()), true);
    } else if (event->matches(QKeySequence::MoveToNextChar)) {
        // The bindings name the arrow keys by direction on screen, so in a right-to-left layout
        // the step through the text is reversed, here and in the branches below.
        if (hasSelectedText() && !WindowsKeys())
            MoveCursor(selectionEnd(), false);
        else
            cursorForward(false, layoutDirection() == Qt::LeftToRight ? 1 : -1);
    } else if (event->matches(QKeySequence::SelectNextChar)) {
        cursorForward(true, layoutDirection() == Qt::LeftToRight ? 1 : -1);
    } else if (event->matches(QKeySequence::MoveToPreviousChar)) {
        if (hasSelectedText() && !WindowsKeys())
            MoveCursor(selectionStart(), false);
        else
            cursorForward(false, layoutDirection() == Qt::LeftToRight ? -1 : 1);
    } else if (event->matches(QKeySequence::SelectPreviousChar)) {
        cursorForward(true, layoutDirection() == Qt::LeftToRight ? -1 : 1);
    } else if (event->matches(QKeySequence::MoveToNextWord)) {
        layoutDirection() == Qt::LeftToRight ? cursorWordForward(false) : cursorWordBackward(false);
    } else if (event->matches(QKeySequence::MoveToPreviousWord)) {
        layoutDirection() == Qt::LeftToRight ? cursorWordBackward(false) : cursorWordForward(false);
    } else if (event->matches(QKeySequence::SelectNextWord)) {
        layoutDirection() == Qt::LeftToRight ? cursorWordForward(true) : cursorWordBackward(true);
    } else if (event->matches(QKeySequence::SelectPreviousWord)) {
        layoutDirection() == Qt::LeftToRight ? cursorWordBackward(true) : cursorWordForward(true);
    } else if (event->matches(QKeySequence::Delete)) {
        if (!readOnly)
            del();
    } else if (event->matches(QKeySequence::DeleteEndOfWord)) {
        if (!readOnly) {
            if (!hasSelectedText())
                cursorWordForward(true);
            // Marking the word moved the caret, which ends the undo run, so words deleted one
            // after another are undone one by one.
            del();
        }
    } else if (event->matches(QKeySequence::DeleteStartOfWord)) {
        if (!readOnly) {
            if (!hasSelectedText())
                cursorWordBackward(true);
            del();
        }
    } else if (event->matches(QKeySequence::DeleteCompleteLine)) {
        if (!readOnly) {
            selectAll();
            copy();
            del();
        }
    } else if (event->key() == Qt::Key_Backspace &&
               (event->modifiers() & ~(Qt::ShiftModifier | Qt::KeypadModifier)) == Qt::NoModifier) {
        if (!readOnly)
            backspace();
    } else if (!readOnly && IsAcceptableInput(*event)) {
        ReplaceSelection(event->text(), StepKind::Typing);
    } else {
        return false;
    }
    return true;
}

void DisplayField::keyPressEvent(QKeyEvent* event)
{
    const int key = event->key();
    if (key == Qt::Key_Return || key == Qt::Key_Enter) {
        if (hasAcceptableInput()) {
            emit returnPressed();
            emit editingFinished();
        }
        // Even after the signals the key is ignored, which lets the parent widget see Return as
        // well.
        event->ignore();
        return;
    }
    if (!ProcessKey(event)) {
        event->ignore();
        return;
    }
    // Where the platform has a selection clipboard, as X11 does, text selected by keyboard is
    // offered for middle-click pasting.
    if (QGuiApplication::clipboard()->supportsSelection() && hasSelectedText())
        QGuiApplication::clipboard()->setText(selectedText(), QClipboard::Selection);
    event->accept();
    if (hasFocus())
        RestartBlinking();
}

void DisplayField::focusInEvent(QFocusEvent* event)
{
    const Qt::FocusReason reason = event->reason();
    // Arriving by keyboard selects everything, ready to be typed over; a mouse click leaves the
    // caret to the click.
    if ((reason == Qt::TabFocusReason || reason == Qt::BacktabFocusReason || reason == Qt::ShortcutFocusReason) &&
        !hasSelectedText())
        selectAll();
    RestartBlinking();
    QStyleOptionFrame option;
    initStyleOption(&option);
    if ((!hasSelectedText() && preedit_.isEmpty()) ||
        style()->styleHint(QStyle::SH_BlinkCursorWhenTextSelected, &option, this))
        SetCursorVisible(true);
    update();
}

void DisplayField::focusOutEvent(QFocusEvent* event)
{
    const Qt::FocusReason reason = event->reason();
    // The selection survives a switch to another window or an open menu, as the focus is expected
    // to come back.
    if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason)
        deselect();
    SetCursorVisible(false);
    StopBlinking();
    // The display's own popup, such as its context menu, does not end the editing, so
    // editingFinished is held back for it.
    if (reason != Qt::PopupFocusReason ||
        !(QApplication::activePopupWidget() && QApplication::activePopupWidget()->parentWidget() == this)) {
        if (hasAcceptableInput())
            emit editingFinished();
    }
    // QLineEdit's handler is passed over, as it would emit editingFinished a second time.
    QWidget::focusOutEvent(event);
}

void DisplayField::SetCursorVisible(bool visible)
{
    if (cursorVisible_ == visible)
        return;
    cursorVisible_ = visible;
    update(CaretRect());
}

void DisplayField::RestartBlinking()
{
    blink_.stop();
    const int flashTime = QGuiApplication::styleHints()->cursorFlashTime();
    // The flash time covers one showing and one hiding, so 1000 ms gives a timer of 500. Below 2
    // the half would be 0, a timer firing without pause; the caret then stays steady.
    if (!isReadOnly() && flashTime >= 2)
        blink_.start(flashTime / 2, this);
    blinkOn_ = true;
    update(CaretRect());
}

void DisplayField::StopBlinking()
{
    blink_.stop();
    blinkOn_ = true;
}

void DisplayField::timerEvent(QTimerEvent* event)
{
    if (event->timerId() == blink_.timerId()) {
        blinkOn_ = !blinkOn_;
        update(CaretRect());
    } else if (event->timerId() == tripleClick_.timerId()) {
        // QBasicTimer repeats until stopped, and the triple-click interval must run out only once.
        tripleClick_.stop();
    } else if (event->timerId() == dragTimer_.timerId()) {
        Drag();
    } else {
        QLineEdit::timerEvent(event);
    }
}

bool DisplayField::event(QEvent* event)
{
    switch (event->type()) {
    // The line edit would start its own caret blinking.
    case QEvent::Show:
        if (hasFocus())
            RestartBlinking();
        return QWidget::event(event);
    case QEvent::Hide:
        StopBlinking();
        return QWidget::event(event);
    case QEvent::ContextMenu:
        // The menu request is swallowed while an input method is composing text.
        if (!preedit_.isEmpty())
            return true;
        return QWidget::event(event);
    default:
        return QLineEdit::event(event);
    }
}

void DisplayField::changeEvent(QEvent* event)
{
    switch (event->type()) {
    case QEvent::FontChange:
    case QEvent::StyleChange:
    case QEvent::LayoutDirectionChange:
        // The text is the same, but its measured widths or direction no longer hold.
        dirty_ = true;
        break;
    default:
        break;
    }
    QLineEdit::changeEvent(event);
}

void DisplayField::OnTextChanged()
{
    dirty_ = true;
    if (!editing_) {
        // Set from outside: where the text changed is not known.
        unchangedBelow_ = 0;
        // A short text laid out from 0 keeps its scroll offset, which still counts from the same
        // origin; otherwise the run may start elsewhere.
        if (start_ > 0 || text().size() > kWholeText)
            scrollKnown_ = false;
    }
    update();
}

void DisplayField::OnCursorMoved()
{
    if (!editing_)
        Separate();
    update();
}

void DisplayField::OnSelectionChanged()
{
    // While text is being composed, a selection change leaves the caret's visibility as it is.
    if (!preedit_.isEmpty())
        return;
    QStyleOptionFrame option;
    initStyleOption(&option);
    SetCursorVisible(hasSelectedText() ? style()->styleHint(QStyle::SH_BlinkCursorWhenTextSelected, &option, this)
                                       : hasFocus());
}
