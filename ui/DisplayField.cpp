#include "DisplayField.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QDrag>
#include <QFocusEvent>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QIcon>
#include <QInputMethod>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>
#include <QStyle>
#include <QStyleHints>
#include <QStyleOptionFrame>
#include <QTextCharFormat>

#include <algorithm>
#include <utility>

namespace {

// QLineEdit's own margins round the text, in pixels.
constexpr int kVerticalMargin = 1;
constexpr int kHorizontalMargin = 2;
// Edits of more characters than this go through setText, which keeps no
// per-character undo record in the line edit.
constexpr int kLargeEdit = 4096;

// As QLineEdit shows them: control characters and separators as blanks,
// so that a font without their glyphs draws no boxes.
void Blank(QString& text)
{
    for (QChar& c : text) {
        if ((c.unicode() < 0x20 && c.unicode() != 0x09) || c == QChar::LineSeparator ||
            c == QChar::ParagraphSeparator || c == QChar::ObjectReplacementCharacter)
            c = QChar(u' ');
    }
}

// The shortcut shown after a menu text, as QLineEdit's menu shows it.
QString Accelerator(QKeySequence::StandardKey key)
{
    if (QCoreApplication::testAttribute(Qt::AA_DontShowShortcutsInContextMenus) ||
        !QGuiApplication::styleHints()->showShortcutsInContextMenus())
        return {};
    return u'\t' + QKeySequence(key).toString(QKeySequence::NativeText);
}

void SetActionIcon(QAction* action, const QString& name)
{
    const QIcon icon = QIcon::fromTheme(name);
    if (!icon.isNull())
        action->setIcon(icon);
}

// Typed text that a line edit takes, as Qt's input control judges it.
bool IsAcceptableInput(const QKeyEvent& event)
{
    const QString text = event.text();
    if (text.isEmpty())
        return false;
    const QChar c = text.at(0);
    if (c.category() == QChar::Other_Format)
        return true;
    if (event.modifiers() == Qt::ControlModifier || event.modifiers() == (Qt::ShiftModifier | Qt::ControlModifier))
        return false;
    if (c.isPrint() || c.category() == QChar::Other_PrivateUse)
        return true;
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
    setInputMethodHints(hints);
    // As the line edit's own: kept laid out between paints.
    layout_.setCacheEnabled(true);
    connect(this, &QLineEdit::textChanged, this, &DisplayField::OnTextChanged);
    connect(this, &QLineEdit::cursorPositionChanged, this, &DisplayField::OnCursorMoved);
    connect(this, &QLineEdit::selectionChanged, this, &DisplayField::OnSelectionChanged);
}

void DisplayField::setText(const QString& text)
{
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
    Edit(0, static_cast<int>(text().size()), {}, StepKind::Other);
    Separate();
}

void DisplayField::insert(const QString& text)
{
    Separate();
    const int at = hasSelectedText() ? selectionStart() : cursorPosition();
    Edit(at, hasSelectedText() ? selectionLength() : 0, text, StepKind::Other);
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
    const int next = start_ + layout_.nextCursorPosition(at - start_);
    if (next > at)
        Edit(at, next - at, {}, StepKind::Deleting);
}

void DisplayField::cut()
{
    if (!hasSelectedText() || isReadOnly())
        return;
    copy();
    Separate();
    del();
    Separate();
}

void DisplayField::DeleteSelected()
{
    if (!hasSelectedText())
        return;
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
    for (auto change = step.Changes.rbegin(); change != step.Changes.rend(); ++change)
        Apply(change->Pos, static_cast<int>(change->Inserted.size()), change->Removed);
    Restore(step.AnchorBefore, step.CursorBefore);
    Separate();
}

void DisplayField::redo()
{
    if (!isRedoAvailable())
        return;
    const Step& step = history_[done_++];
    for (const Change& change : step.Changes)
        Apply(change.Pos, static_cast<int>(change.Removed.size()), change.Inserted);
    Restore(step.AnchorAfter, step.CursorAfter);
    Separate();
}

void DisplayField::Edit(int pos, int length, QString inserted, StepKind kind)
{
    if (isReadOnly())
        return;
    const QString all = text();
    const qsizetype room = maxLength() - (all.size() - length);
    if (inserted.size() > room) {
        qsizetype kept = std::max<qsizetype>(room, 0);
        if (kept > 0 && inserted.at(kept - 1).isHighSurrogate())
            --kept;
        inserted.truncate(kept);
    }
    if (length == 0 && inserted.isEmpty())
        return;
    const int anchorBefore = Anchor();
    const int cursorBefore = cursorPosition();
    Change change{pos, all.mid(pos, length), inserted};
    Apply(pos, length, inserted);

    history_.resize(done_);
    const bool merge = !separate_ && done_ > 0 && kind != StepKind::Other && history_.back().Kind == kind &&
                       (kind == StepKind::Deleting || change.Removed.isEmpty());
    if (!merge) {
        history_.push_back({{}, kind, anchorBefore, cursorBefore, 0, 0});
        ++done_;
    }
    Step& step = history_.back();
    step.Changes.push_back(std::move(change));
    step.AnchorAfter = Anchor();
    step.CursorAfter = cursorPosition();
    separate_ = false;
}

void DisplayField::Apply(int pos, int length, const QString& inserted)
{
    editing_ = true;
    unchangedBelow_ = std::min(unchangedBelow_, pos);
    if (pos < start_)
        scrollKnown_ = false;
    if (length + inserted.size() > kLargeEdit) {
        QString all = text();
        all.replace(pos, length, inserted);
        QLineEdit::setText(all);
        QLineEdit::setCursorPosition(pos + static_cast<int>(inserted.size()));
    } else {
        if (length > 0)
            QLineEdit::setSelection(pos, length);
        else
            QLineEdit::setCursorPosition(pos);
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
    int next = pos + 1;
    if (next > all.size())
        --next;
    const int from = start_ + layout_.previousCursorPosition(next - start_, QTextLayout::SkipWords);
    MoveCursor(from, false);
    int to = start_ + layout_.nextCursorPosition(from - start_, QTextLayout::SkipWords);
    while (to > pos && all.at(to - 1).isSpace())
        --to;
    MoveCursor(to, true);
}

// QLineEdit's keys, as its line control handles them.
bool DisplayField::ProcessKey(QKeyEvent* event)
{
    const bool readOnly = isReadOnly();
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
        const int at = hasSelectedText() ? selectionStart() : cursorPosition();
        Edit(at, hasSelectedText() ? selectionLength() : 0, event->text(), StepKind::Typing);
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
        event->ignore();
        return;
    }
    if (!ProcessKey(event)) {
        event->ignore();
        return;
    }
    if (QGuiApplication::clipboard()->supportsSelection() && hasSelectedText())
        QGuiApplication::clipboard()->setText(selectedText(), QClipboard::Selection);
    event->accept();
    if (hasFocus())
        RestartBlinking();
}

QRect DisplayField::ContentsRect() const
{
    QStyleOptionFrame option;
    initStyleOption(&option);
    return style()->subElementRect(QStyle::SE_LineEditContents, &option, this).marginsRemoved(textMargins());
}

int DisplayField::XToPos(int x, QTextLine::CursorPosition betweenOrOn)
{
    EnsureLayout();
    const int at = x - (ContentsRect().x() - hscroll_ + kHorizontalMargin);
    return start_ + layout_.lineAt(0).xToCursor(at, betweenOrOn);
}

int DisplayField::cursorPositionAt(const QPoint& pos)
{
    return XToPos(pos.x());
}

bool DisplayField::InSelection(int x)
{
    if (!hasSelectedText())
        return false;
    const int pos = XToPos(x, QTextLine::CursorOnCharacter);
    return pos >= selectionStart() && pos < selectionEnd();
}

void DisplayField::mousePressEvent(QMouseEvent* event)
{
    pressedAt_ = event->position().toPoint();
    if (event->button() == Qt::RightButton)
        return;
    if (tripleClick_.isActive() &&
        (pressedAt_ - tripleClickAt_).manhattanLength() < QApplication::startDragDistance()) {
        selectAll();
        return;
    }
    if (!preedit_.isEmpty())
        QGuiApplication::inputMethod()->commit();
    const bool mark = event->modifiers() & Qt::ShiftModifier;
    const int pos = XToPos(pressedAt_.x());
    if (!mark && dragEnabled() && event->button() == Qt::LeftButton && InSelection(pressedAt_.x())) {
        if (!dragTimer_.isActive())
            dragTimer_.start(QApplication::startDragTime(), this);
    } else {
        MoveCursor(pos, mark);
    }
}

void DisplayField::mouseMoveEvent(QMouseEvent* event)
{
    if (!(event->buttons() & Qt::LeftButton))
        return;
    if (dragTimer_.isActive()) {
        if ((pressedAt_ - event->position().toPoint()).manhattanLength() > QApplication::startDragDistance())
            Drag();
        return;
    }
    MoveCursor(XToPos(event->position().toPoint().x()), true);
}

void DisplayField::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton && dragTimer_.isActive()) {
        dragTimer_.stop();
        deselect();
        return;
    }
    QClipboard* clipboard = QGuiApplication::clipboard();
    if (!clipboard->supportsSelection())
        return;
    if (event->button() == Qt::LeftButton) {
        if (hasSelectedText())
            clipboard->setText(selectedText(), QClipboard::Selection);
    } else if (!isReadOnly() && event->button() == Qt::MiddleButton) {
        deselect();
        insert(clipboard->text(QClipboard::Selection));
    }
}

void DisplayField::mouseDoubleClickEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton)
        return;
    if (!preedit_.isEmpty())
        QGuiApplication::inputMethod()->commit();
    SelectWordAt(XToPos(event->position().toPoint().x()));
    tripleClick_.start(QApplication::doubleClickInterval(), this);
    tripleClickAt_ = event->position().toPoint();
}

void DisplayField::Drag()
{
    dragTimer_.stop();
    auto* mime = new QMimeData;
    mime->setText(selectedText());
    auto* drag = new QDrag(this);
    drag->setMimeData(mime);
    const Qt::DropAction action = drag->exec(Qt::CopyAction);
    if (action == Qt::MoveAction && !isReadOnly() && drag->target() != this)
        del();
}

void DisplayField::dragEnterEvent(QDragEnterEvent* event)
{
    dragMoveEvent(event);
}

void DisplayField::dragMoveEvent(QDragMoveEvent* event)
{
    if (isReadOnly() || !event->mimeData()->hasFormat(QStringLiteral("text/plain")))
        return;
    event->acceptProposedAction();
    MoveCursor(XToPos(event->position().toPoint().x()), false);
    cursorVisible_ = true;
    update();
}

void DisplayField::dragLeaveEvent(QDragLeaveEvent*)
{
    if (cursorVisible_) {
        cursorVisible_ = false;
        update();
    }
}

void DisplayField::dropEvent(QDropEvent* event)
{
    const QString dropped = event->mimeData()->text();
    if (dropped.isNull() || isReadOnly()) {
        event->ignore();
        update();
        return;
    }
    if (event->source() == this && event->dropAction() == Qt::CopyAction)
        deselect();
    const int at = XToPos(event->position().toPoint().x());
    const int oldStart = selectionStart();
    const int oldEnd = selectionEnd();
    MoveCursor(at, false);
    cursorVisible_ = false;
    event->acceptProposedAction();
    insert(dropped);
    const int length = static_cast<int>(dropped.size());
    if (event->source() == this && event->dropAction() == Qt::MoveAction) {
        if (at > oldStart && at <= oldEnd)
            setSelection(oldStart, length);
        else if (at > oldEnd)
            setSelection(at - length, length);
        else
            setSelection(at, length);
    } else {
        setSelection(at, length);
    }
}

void DisplayField::focusInEvent(QFocusEvent* event)
{
    const Qt::FocusReason reason = event->reason();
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
    if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason)
        deselect();
    SetCursorVisible(false);
    StopBlinking();
    if (reason != Qt::PopupFocusReason ||
        !(QApplication::activePopupWidget() && QApplication::activePopupWidget()->parentWidget() == this)) {
        if (hasAcceptableInput())
            emit editingFinished();
    }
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
        dirty_ = true;
        break;
    default:
        break;
    }
    QLineEdit::changeEvent(event);
}

void DisplayField::contextMenuEvent(QContextMenuEvent* event)
{
    if (QMenu* menu = createStandardContextMenu()) {
        menu->setAttribute(Qt::WA_DeleteOnClose);
        menu->popup(event->globalPos());
    }
}

// QLineEdit's own menu, in its texts and with its translations.
QMenu* DisplayField::createStandardContextMenu()
{
    auto* popup = new QMenu(this);
    popup->setObjectName(QStringLiteral("qt_edit_menu"));
    const bool readOnly = isReadOnly();
    const auto add = [&](const char* source, const QString& accelerator, const char* icon, bool enabled,
                         void (DisplayField::*slot)()) {
        QAction* action = popup->addAction(QLineEdit::tr(source) + accelerator);
        action->setEnabled(enabled);
        SetActionIcon(action, QLatin1String(icon));
        connect(action, &QAction::triggered, this, [this, slot] { (this->*slot)(); });
        return action;
    };
    const bool selected = hasSelectedText();
    if (!readOnly) {
        add("&Undo", Accelerator(QKeySequence::Undo), "edit-undo", isUndoAvailable(), &DisplayField::undo);
        add("&Redo", Accelerator(QKeySequence::Redo), "edit-redo", isRedoAvailable(), &DisplayField::redo);
        popup->addSeparator();
        add("Cu&t", Accelerator(QKeySequence::Cut), "edit-cut", selected, &DisplayField::cut);
    }
    QAction* copyAction = popup->addAction(QLineEdit::tr("&Copy") + Accelerator(QKeySequence::Copy));
    copyAction->setEnabled(selected);
    SetActionIcon(copyAction, QStringLiteral("edit-copy"));
    connect(copyAction, &QAction::triggered, this, [this] { copy(); });
    if (!readOnly) {
        add("&Paste", Accelerator(QKeySequence::Paste), "edit-paste", !QGuiApplication::clipboard()->text().isEmpty(),
            &DisplayField::paste);
        add("Delete", QString(), "edit-delete", !text().isEmpty() && selected, &DisplayField::DeleteSelected);
    }
    if (!popup->isEmpty())
        popup->addSeparator();
    add("Select All", Accelerator(QKeySequence::SelectAll), "edit-select-all",
        !text().isEmpty() && selectionLength() != text().size(), &QLineEdit::selectAll);
    return popup;
}

void DisplayField::inputMethodEvent(QInputMethodEvent* event)
{
    if (isReadOnly()) {
        event->ignore();
        return;
    }
    const bool gettingInput =
        !event->commitString().isEmpty() || event->preeditString() != preedit_ || event->replacementLength() > 0;
    if (gettingInput && hasSelectedText())
        Edit(selectionStart(), selectionLength(), {}, StepKind::Other);

    int cursor = cursorPosition();
    int after = cursor;
    if (event->replacementStart() <= 0)
        after += static_cast<int>(event->commitString().size()) -
                 std::min(-event->replacementStart(), event->replacementLength());
    const int at = std::max(0, cursor + event->replacementStart());
    const int length = std::min(event->replacementLength(), static_cast<int>(text().size()) - at);
    if (length > 0 || !event->commitString().isEmpty()) {
        Edit(at, std::max(length, 0), event->commitString(), StepKind::Typing);
        if (event->commitString().isEmpty())
            MoveCursor(std::clamp(after, 0, static_cast<int>(text().size())), false);
    }
    bool cursorMoved = !event->commitString().isEmpty();
    for (const QInputMethodEvent::Attribute& a : event->attributes()) {
        if (a.type != QInputMethodEvent::Selection)
            continue;
        const int size = static_cast<int>(text().size());
        const int to = cursorMoved ? cursorPosition() : std::clamp(a.start + a.length, 0, size);
        if (a.length != 0)
            Restore(std::clamp(a.start, 0, size), to);
        else
            MoveCursor(to, false);
        cursorMoved = true;
    }

    preedit_ = event->preeditString();
    preeditCursor_ = static_cast<int>(preedit_.size());
    hideCursor_ = false;
    preeditFormats_.clear();
    cursor = cursorPosition();
    for (const QInputMethodEvent::Attribute& a : event->attributes()) {
        if (a.type == QInputMethodEvent::Cursor) {
            preeditCursor_ = a.start;
            hideCursor_ = a.length == 0;
        } else if (a.type == QInputMethodEvent::TextFormat) {
            const QTextCharFormat format = qvariant_cast<QTextFormat>(a.value).toCharFormat();
            if (format.isValid())
                preeditFormats_.append({a.start + cursor, a.length, format});
        }
    }
    dirty_ = true;
    update();
    updateMicroFocus();
}

QVariant DisplayField::inputMethodQuery(Qt::InputMethodQuery query) const
{
    return inputMethodQuery(query, QVariant());
}

QVariant DisplayField::inputMethodQuery(Qt::InputMethodQuery query, QVariant argument) const
{
    auto* self = const_cast<DisplayField*>(this);
    switch (query) {
    case Qt::ImEnabled:
        return isEnabled() && !isReadOnly();
    case Qt::ImCursorRectangle:
        return self->CaretRect();
    case Qt::ImAnchorRectangle: {
        const int anchor = Anchor();
        const QRect caret = self->CaretRect();
        self->EnsureLayout();
        const int x = qRound(layout_.lineAt(0).cursorToX(anchor - start_));
        const int caretX = qRound(layout_.lineAt(0).cursorToX(cursorPosition() - start_));
        return caret.translated(x - caretX, 0);
    }
    case Qt::ImFont:
        return font();
    case Qt::ImAbsolutePosition:
    case Qt::ImCursorPosition: {
        const QPointF point = argument.toPointF();
        if (!point.isNull())
            return self->XToPos(qRound(point.x()));
        return cursorPosition();
    }
    case Qt::ImSurroundingText:
        return text();
    case Qt::ImCurrentSelection:
        return selectedText();
    case Qt::ImMaximumTextLength:
        return maxLength();
    case Qt::ImAnchorPosition:
        return Anchor();
    case Qt::ImReadOnly:
        return isReadOnly();
    case Qt::ImTextBeforeCursor: {
        const QPointF point = argument.toPointF();
        const int at = point.isNull() ? cursorPosition() : self->XToPos(qRound(point.x()));
        return text().left(hasSelectedText() ? std::min(at, selectionStart()) : at);
    }
    case Qt::ImTextAfterCursor: {
        const QPointF point = argument.toPointF();
        const int at = point.isNull() ? cursorPosition() : self->XToPos(qRound(point.x()));
        return text().mid(hasSelectedText() ? std::max(at, selectionEnd()) : at);
    }
    default:
        return QWidget::inputMethodQuery(query);
    }
}

void DisplayField::OnTextChanged()
{
    dirty_ = true;
    if (!editing_) {
        // Set from outside: where the text changed is not known.
        unchangedBelow_ = 0;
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
    if (!preedit_.isEmpty())
        return;
    QStyleOptionFrame option;
    initStyleOption(&option);
    SetCursorVisible(hasSelectedText() ? style()->styleHint(QStyle::SH_BlinkCursorWhenTextSelected, &option, this)
                                       : hasFocus());
}

void DisplayField::BuildLayout(int start, int end)
{
    const QString all = text();
    // hscroll_ is measured from start_; it moves to the new start where
    // the text up to both starts is as it was when laid out.
    int shift = 0;
    bool shiftKnown = start == start_;
    if (scrollKnown_ && start > start_ && start <= end_ && start <= unchangedBelow_ && layout_.lineCount() > 0) {
        shift = -qRound(layout_.lineAt(0).cursorToX(start - start_));
        shiftKnown = true;
    }

    QString shown = all.mid(start, end - start);
    Blank(shown);
    // Setting a font drops the layout's font engines, which the next layout
    // looks up again.
    if (layout_.font() != font())
        layout_.setFont(font());
    layout_.setText(shown);
    QTextOption option = layout_.textOption();
    option.setTextDirection(layoutDirection());
    option.setFlags(QTextOption::IncludeTrailingSpaces);
    layout_.setTextOption(option);
    const int cursor = cursorPosition();
    if (!preedit_.isEmpty() && cursor >= start && cursor <= end) {
        layout_.setPreeditArea(cursor - start, preedit_);
        QList<QTextLayout::FormatRange> formats = preeditFormats_;
        for (QTextLayout::FormatRange& range : formats)
            range.start -= start;
        layout_.setFormats(formats);
    } else {
        layout_.setPreeditArea(-1, QString());
        layout_.clearFormats();
    }
    layout_.beginLayout();
    const QTextLine line = layout_.createLine();
    layout_.endLayout();
    ascent_ = qRound(line.ascent());

    if (scrollKnown_ && start < start_ && start_ <= end && start_ <= unchangedBelow_) {
        shift = qRound(line.cursorToX(start_ - start));
        shiftKnown = true;
    }
    if (shiftKnown)
        hscroll_ += shift;
    else
        scrollKnown_ = false;
    start_ = start;
    end_ = end;
    builtSize_ = static_cast<int>(all.size());
    unchangedBelow_ = builtSize_;
    dirty_ = false;
}

void DisplayField::EnsureLayout()
{
    const QString all = text();
    const int size = static_cast<int>(all.size());
    const int cursor = cursorPosition();
    int start = 0;
    int end = size;
    if (size > kWholeText) {
        // A run that reached the end of the text follows it.
        const int shownEnd = end_ >= builtSize_ ? size : std::min(end_, size);
        // Kept while the caret stays well inside it and it stays short.
        const bool keep = start_ <= cursor && cursor <= shownEnd && (start_ == 0 || cursor - start_ >= kReach / 2) &&
                          (shownEnd == size || shownEnd - cursor >= kReach / 2) && cursor - start_ <= 2 * kReach &&
                          shownEnd - cursor <= 2 * kReach;
        if (keep && !dirty_ && shownEnd == end_)
            return;
        if (keep) {
            start = start_;
            end = shownEnd;
        } else {
            start = std::max(0, cursor - kReach);
            end = std::min(size, cursor + kReach);
        }
        // Never half a surrogate pair at either end.
        if (start > 0 && all.at(start).isLowSurrogate())
            --start;
        if (end < size && all.at(end).isLowSurrogate())
            ++end;
    } else if (!dirty_ && start_ == 0 && end_ == size) {
        return;
    }
    BuildLayout(start, end);
}

// QLineEdit's rules, from the caret's place on the line of text laid out.
void DisplayField::Scroll(int lineWidth)
{
    const QTextLine line = layout_.lineAt(0);
    const int cix = qRound(line.cursorToX(cursorPosition() - start_));
    const int widthUsed = qRound(line.naturalTextWidth()) + 1;
    const bool atStart = start_ == 0;
    const bool atEnd = end_ == text().size();
    if (!scrollKnown_) {
        hscroll_ = 0;
        scrollKnown_ = true;
    }
    const Qt::Alignment va = QStyle::visualAlignment(layoutDirection(), alignment());
    if (atStart && atEnd && widthUsed <= lineWidth) {
        switch (va & ~(Qt::AlignAbsolute | Qt::AlignVertical_Mask)) {
        case Qt::AlignRight:
            hscroll_ = widthUsed - lineWidth + 1;
            break;
        case Qt::AlignHCenter:
            hscroll_ = (widthUsed - lineWidth) / 2;
            break;
        default:
            hscroll_ = 0;
            break;
        }
    } else if (cix - hscroll_ >= lineWidth) {
        hscroll_ = cix - lineWidth + 1;
    } else if (cix - hscroll_ < 0 && hscroll_ < widthUsed) {
        hscroll_ = cix;
    } else if (atEnd && widthUsed - hscroll_ < lineWidth) {
        hscroll_ = widthUsed - lineWidth + 1;
    } else if (atStart) {
        hscroll_ = std::max(0, hscroll_);
    }
}

QRect DisplayField::CaretRect()
{
    EnsureLayout();
    const QTextLine line = layout_.lineAt(0);
    int pos = cursorPosition() - start_;
    if (preeditCursor_ != -1 && !preedit_.isEmpty())
        pos += preeditCursor_;
    const int cix = qRound(line.cursorToX(pos));
    const QRect caret(cix - 5, 0, cursorWidth_ + 9, qRound(line.height()) + 1);
    const int x = ContentsRect().x() - hscroll_ + kHorizontalMargin;
    return caret.translated(x, vscroll_ - ascent_ + fontMetrics().ascent());
}

QRect DisplayField::CharacterRect(int offset)
{
    EnsureLayout();
    const QTextLine line = layout_.lineAt(0);
    const int shown = end_ - start_;
    const qreal average = shown > 0 ? line.naturalTextWidth() / shown : 0;
    const auto x = [&](int at) {
        if (at < start_)
            return -average * (start_ - at);
        if (at > end_)
            return line.naturalTextWidth() + average * (at - end_);
        return line.cursorToX(at - start_);
    };
    const int left = ContentsRect().x() - hscroll_ + kHorizontalMargin;
    const qreal from = x(offset);
    const qreal to = x(offset + 1);
    return QRect(left + qRound(from), vscroll_, std::max(1, qRound(to - from)), fontMetrics().height());
}

// QLineEdit::paintEvent, over the run of text laid out.
void DisplayField::paintEvent(QPaintEvent*)
{
    EnsureLayout();
    QPainter p(this);
    QPalette pal = palette();

    QStyleOptionFrame panel;
    initStyleOption(&panel);
    style()->drawPrimitive(QStyle::PE_PanelLineEdit, &panel, &p, this);
    const QRect r = ContentsRect();
    p.setClipRect(r);

    const QFontMetrics fm = fontMetrics();
    QString measured = text().mid(start_, end_ - start_);
    measured += preedit_;
    const int fmHeight = std::max(fm.boundingRect(measured).height(), fm.height());

    const Qt::Alignment va = QStyle::visualAlignment(layoutDirection(), alignment());
    switch (va & Qt::AlignVertical_Mask) {
    case Qt::AlignBottom:
        vscroll_ = r.y() + r.height() - fmHeight - kVerticalMargin;
        break;
    case Qt::AlignTop:
        vscroll_ = r.y() + kVerticalMargin;
        break;
    default:
        vscroll_ = r.y() + (r.height() - fmHeight + 1) / 2;
        break;
    }
    const QRect lineRect(r.x() + kHorizontalMargin, vscroll_, r.width() - 2 * kHorizontalMargin, fmHeight);
    Scroll(lineRect.width());
    const QPoint topLeft = lineRect.topLeft() - QPoint(hscroll_, ascent_ - fm.ascent());

    p.setPen(pal.text().color());
    QList<QTextLayout::FormatRange> selections;
    if (hasSelectedText()) {
        const int from = std::max(selectionStart(), start_);
        const int to = std::min(selectionEnd(), end_);
        QTextLayout::FormatRange range;
        range.start = from - start_;
        range.length = std::max(0, to - from);
        range.format.setBackground(pal.brush(QPalette::Highlight));
        range.format.setForeground(pal.brush(QPalette::HighlightedText));
        selections.append(range);
    }
    layout_.draw(&p, topLeft, selections, r);

    cursorWidth_ = style()->pixelMetric(QStyle::PM_TextCursorWidth, &panel);
    if (cursorVisible_ && !isReadOnly() && !hideCursor_ && blinkOn_) {
        int cursor = cursorPosition() - start_;
        if (preeditCursor_ != -1 && !preedit_.isEmpty())
            cursor += preeditCursor_;
        layout_.drawCursor(&p, topLeft, cursor, cursorWidth_);
    }
}
