#include "Keyboard.h"

#include <QKeyEvent>
#include <QKeySequence>

#include <algorithm>
#include <iterator>

#include "KeyTable.h"

namespace {

// The editing shortcuts of a line edit that the arrows, Home, End,
// Backspace and Delete do not already cover (Copy is handled on its own).
constexpr QKeySequence::StandardKey kEditing[] = {
    QKeySequence::Undo,
    QKeySequence::Redo,
    QKeySequence::Cut,
    QKeySequence::Paste,
    QKeySequence::SelectAll,
    QKeySequence::Deselect,
    QKeySequence::DeleteStartOfWord,
    QKeySequence::DeleteEndOfWord,
    QKeySequence::DeleteEndOfLine,
    QKeySequence::DeleteCompleteLine,
    QKeySequence::MoveToStartOfLine,
    QKeySequence::MoveToEndOfLine,
    QKeySequence::SelectStartOfLine,
    QKeySequence::SelectEndOfLine,
};

bool IsEditingKey(const QKeyEvent& event)
{
    switch (event.key()) {
    case Qt::Key_Backspace:
    case Qt::Key_Delete:
    case Qt::Key_Left:
    case Qt::Key_Right:
    case Qt::Key_Up:
    case Qt::Key_Down:
    case Qt::Key_Home:
    case Qt::Key_End:
        return true;
    default:
        return std::any_of(std::begin(kEditing), std::end(kEditing),
                           [&](QKeySequence::StandardKey key) { return event.matches(key); });
    }
}

// What a focused key hands to the display: the characters of a number in
// any base, in either case, as the display would take them.
bool IsNumberCharacter(char16_t c)
{
    return (c >= u'0' && c <= u'9') || (c >= u'A' && c <= u'F') || (c >= u'a' && c <= u'f') || c == u',' || c == u'.';
}

KeyboardAction Unrepeated(const QKeyEvent& event, const DisplayState& display)
{
    const Qt::KeyboardModifiers modifiers = event.modifiers() & ~(Qt::KeypadModifier | Qt::GroupSwitchModifier);
    const int key = event.key();
    if ((key == Qt::Key_Return || key == Qt::Key_Enter) && modifiers == Qt::NoModifier)
        return {KeyboardAction::Press, &RoleRow(KeyRole::Equals)};
    if (key == Qt::Key_Escape && modifiers == Qt::NoModifier)
        return {KeyboardAction::Press, &RoleRow(KeyRole::Clear)};
    if (event.matches(QKeySequence::Copy))
        return {KeyboardAction::Copy};

    const QString text = event.text();
    // Shift makes many of the characters; Ctrl, Alt and Meta make a command.
    const bool typed = text.size() == 1 && text.at(0).isPrint() && (modifiers & ~Qt::ShiftModifier) == Qt::NoModifier;
    if (typed) {
        const char16_t c = text.at(0).unicode();
        if ((c == u'.' || c == u',') && event.modifiers().testFlag(Qt::KeypadModifier))
            return {KeyboardAction::DecimalMark};
        // Matched on the event's text, so each works wherever the keyboard
        // layout puts the character, the keypad's operators included.
        if (const KeyRow* shortcut = c < 0x80 ? FindShortcutRow(static_cast<char>(c)) : nullptr) {
            // Held, a sign typed once is not typed again.
            if (event.isAutoRepeat() && shortcut->Role != KeyRole::Equals)
                return {KeyboardAction::Ignore};
            if ((c == u'+' || c == u'-') && SignBelongsToNumber(display))
                return {KeyboardAction::ToDisplay};
            return {KeyboardAction::Press, shortcut};
        }
        if (!display.Focused && IsNumberCharacter(c))
            return {KeyboardAction::ToDisplay};
        return {KeyboardAction::Leave};
    }
    if (!display.Focused && IsEditingKey(event))
        return {KeyboardAction::ToDisplay};
    return {KeyboardAction::Leave};
}

} // namespace

bool SignBelongsToNumber(const DisplayState& display)
{
    // Typed text replaces the selection, so the display is judged as the
    // character would find it.
    const bool selected = display.SelectionLength > 0;
    const int caret = selected ? display.SelectionStart : display.Cursor;
    const qsizetype left = display.Text.size() - (selected ? display.SelectionLength : 0);
    if (left == 0)
        return true;
    if (caret <= 0 || caret > display.Text.size())
        return false;
    const QChar before = display.Text.at(caret - 1);
    return before == u'E' || before == u'e';
}

KeyboardAction KeyboardActionFor(const QKeyEvent& event, const DisplayState& display)
{
    KeyboardAction action = Unrepeated(event, display);
    if (action.What == KeyboardAction::Press && action.Key->Role != KeyRole::Equals && event.isAutoRepeat())
        action.What = KeyboardAction::Ignore;
    return action;
}

QString FirstLine(const QString& text)
{
    const auto end = std::find_if(text.cbegin(), text.cend(), [](QChar c) { return c == u'\n' || c == u'\r'; });
    return end == text.cend() ? text : text.left(end - text.cbegin());
}
