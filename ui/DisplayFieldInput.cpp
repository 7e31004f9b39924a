// The display's mouse, drag and drop, context menu and input methods, as
// QLineEdit's.

#include "DisplayField.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QDrag>
#include <QGuiApplication>
#include <QIcon>
#include <QInputMethod>
#include <QInputMethodEvent>
#include <QKeySequence>
#include <QMenu>
#include <QMimeData>
#include <QMouseEvent>
#include <QStyleHints>
#include <QTextCharFormat>

#include <algorithm>

namespace {

// The shortcut shown after a menu text, as QLineEdit's menu shows it.
QString Accelerator(QKeySequence::StandardKey key)
{
    // Either the application attribute or the style hint can turn shortcuts off; the empty string
    // then leaves the menu text as it is.
    if (QCoreApplication::testAttribute(Qt::AA_DontShowShortcutsInContextMenus) ||
        !QGuiApplication::styleHints()->showShortcutsInContextMenus())
        return {};
    // The tab makes QMenu draw what follows in its shortcut column. It is only text, so the action
    // registers no shortcut of its own.
    return u'\t' + QKeySequence(key).toString(QKeySequence::NativeText);
}

void SetActionIcon(QAction* action, const QString& name)
{
    const QIcon icon = QIcon::fromTheme(name);
    if (!icon.isNull())
        action->setIcon(icon);
}

} // namespace

void DisplayField::mousePressEvent(QMouseEvent* event)
{
    // Kept before any return, since mouseMoveEvent measures from it how far the mouse has gone
    // since the press.
    pressedAt_ = event->position().toPoint();
    if (event->button() == Qt::RightButton)
        return;
    // mouseDoubleClickEvent starts this timer, so a third press soon after and near enough selects
    // everything. With a drag distance of 10, a press 6 right and 3 down of the double click
    // counts (9), one 6 right and 4 down does not (10).
    if (tripleClick_.isActive() &&
        (pressedAt_ - tripleClickAt_).manhattanLength() < QApplication::startDragDistance()) {
        selectAll();
        return;
    }
    // Before XToPos: committing can put the composed text into the field, and a position worked
    // out earlier would belong to the old text.
    if (!preedit_.isEmpty())
        QGuiApplication::inputMethod()->commit();
    const bool mark = event->modifiers() & Qt::ShiftModifier;
    const int pos = XToPos(pressedAt_.x());
    // A plain left press on the selection may begin a drag, so caret and selection stay put for
    // now. The running dragTimer_ marks the press as undecided: mouseMoveEvent turns it into a
    // drag, mouseReleaseEvent into a click.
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
    // While the press is undecided, a small movement must not change the selection that may be
    // about to be dragged.
    if (dragTimer_.isActive()) {
        if ((pressedAt_ - event->position().toPoint()).manhattanLength() > QApplication::startDragDistance())
            Drag();
        return;
    }
    MoveCursor(XToPos(event->position().toPoint().x()), true);
}

void DisplayField::mouseReleaseEvent(QMouseEvent* event)
{
    // The press on the selection was only a click after all, so the selection goes now. Drag()
    // stops the timer itself, and a finished drag does not come through here.
    if (event->button() == Qt::LeftButton && dragTimer_.isActive()) {
        dragTimer_.stop();
        deselect();
        return;
    }
    QClipboard* clipboard = QGuiApplication::clipboard();
    if (!clipboard->supportsSelection())
        return;
    if (event->button() == Qt::LeftButton) {
        // A click that selects nothing leaves the selection clipboard alone, so what another
        // program put there can still be pasted.
        if (hasSelectedText())
            clipboard->setText(selectedText(), QClipboard::Selection);
    } else if (!isReadOnly() && event->button() == Qt::MiddleButton) {
        // mousePressEvent has already moved the caret to the click; dropping a selection, such as
        // one extended with Shift, keeps the paste from replacing it.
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
    // Timer and place together let the next mousePressEvent recognise a triple click.
    tripleClick_.start(QApplication::doubleClickInterval(), this);
    tripleClickAt_ = event->position().toPoint();
}

void DisplayField::Drag()
{
    // Stopped before exec, which runs an event loop of its own: moves and releases handled there
    // must not find the press still undecided.
    dragTimer_.stop();
    auto* mime = new QMimeData;
    mime->setText(selectedText());
    auto* drag = new QDrag(this);
    // The drag owns the mime data from here on, and Qt deletes the drag object when it is over.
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
    // Both the enter and each move pass this test, as dragEnterEvent only forwards here.
    if (isReadOnly() || !event->mimeData()->hasFormat(QStringLiteral("text/plain")))
        return;
    event->acceptProposedAction();
    MoveCursor(XToPos(event->position().toPoint().x()), false);
    // Makes paintEvent draw the caret as a marker of the drop place; dragLeaveEvent and dropEvent
    // take it away again.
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
    // Null means that the data held no text at all; an empty string that is not null still counts
    // as a drop.
    if (dropped.isNull() || isReadOnly()) {
        event->ignore();
        update();
        return;
    }
    if (event->source() == this && event->dropAction() == Qt::CopyAction)
        deselect();
    const int at = XToPos(event->position().toPoint().x());
    // Read before MoveCursor and insert, either of which can change the selection.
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

void DisplayField::contextMenuEvent(QContextMenuEvent* event)
{
    if (QMenu* menu = createStandardContextMenu()) {
        // popup returns at once and no pointer to the menu is kept, so the menu has to delete
        // itself when it closes.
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
    // The text is looked up among QLineEdit's translations before the shortcut is added, as the
    // two joined would match no entry. The triggered handler copies slot and this, because the
    // menu outlives this call and its references.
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
    // Copy and Select All change no text, so they stand outside the read-only tests and are all
    // that a read-only field offers.
    QAction* copyAction = popup->addAction(QLineEdit::tr("&Copy") + Accelerator(QKeySequence::Copy));
    copyAction->setEnabled(selected);
    SetActionIcon(copyAction, QStringLiteral("edit-copy"));
    connect(copyAction, &QAction::triggered, this, [this] { copy(); });
    if (!readOnly) {
        // The enabled states are taken once, as the menu is built; a later change of the clipboard
        // does not reach an open menu.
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

// Works in a fixed order: the selection goes, committed text is put in, selection attributes are
// applied, and last the new composition is stored for the layout. Each step uses the caret that
// the one before left.
void DisplayField::inputMethodEvent(QInputMethodEvent* event)
{
    if (isReadOnly()) {
        event->ignore();
        return;
    }
    // An event that only moves the caret within an unchanged composition, or restyles it, is not
    // input and must not delete the selection.
    const bool gettingInput =
        !event->commitString().isEmpty() || event->preeditString() != preedit_ || event->replacementLength() > 0;
    if (gettingInput && hasSelectedText())
        Edit(selectionStart(), selectionLength(), {}, StepKind::Other);

    int cursor = cursorPosition();
    // Where the caret belongs after a replacement without committed text: only removed characters
    // that lay before the caret pull it back. Caret 5, start -2 and length 2 give 3; length 1
    // gives 4.
    int after = cursor;
    if (event->replacementStart() <= 0)
        after += static_cast<int>(event->commitString().size()) -
                 std::min(-event->replacementStart(), event->replacementLength());
    // The replacement is given relative to the caret and is cut to the text: caret 5 and start -2
    // give 3, and a start before the text gives 0. One beginning past the end gets a negative
    // length below, which counts as nothing to replace.
    const int at = std::max(0, cursor + event->replacementStart());
    const int length = std::min(event->replacementLength(), static_cast<int>(text().size()) - at);
    if (length > 0 || !event->commitString().isEmpty()) {
        Edit(at, std::max(length, 0), event->commitString(), StepKind::Typing);
        if (event->commitString().isEmpty())
            MoveCursor(std::clamp(after, 0, static_cast<int>(text().size())), false);
    }
    // Once a commit or an earlier selection attribute has placed the caret, later ones keep it and
    // can only change the other end.
    bool cursorMoved = !event->commitString().isEmpty();
    for (const QInputMethodEvent::Attribute& a : event->attributes()) {
        if (a.type != QInputMethodEvent::Selection)
            continue;
        const int size = static_cast<int>(text().size());
        // The length may be negative, for a selection made leftwards: start 5 and length -3 put
        // the caret at 2.
        const int to = cursorMoved ? cursorPosition() : std::clamp(a.start + a.length, 0, size);
        if (a.length != 0)
            Restore(std::clamp(a.start, 0, size), to);
        else
            MoveCursor(to, false);
        cursorMoved = true;
    }

    // The composition stays out of text(); BuildLayout only shows it at the caret. Caret and
    // formats return to their defaults first, so that nothing of the last composition survives
    // when the event carries no such attributes.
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
            // Stored as positions in the whole text, from which BuildLayout subtracts its run's
            // start: start 1 with the caret at 10 is kept as 11, and becomes 7 in a run starting
            // at 4.
            if (format.isValid())
                preeditFormats_.append({a.start + cursor, a.length, format});
        }
    }
    // EnsureLayout compares only positions and sizes, so a composition changed at the same caret
    // would otherwise keep its old layout.
    dirty_ = true;
    update();
    updateMicroFocus();
}

QVariant DisplayField::inputMethodQuery(Qt::InputMethodQuery query) const
{
    // An invalid argument converts to a null point, which the queries below take as a question
    // about the caret.
    return inputMethodQuery(query, QVariant());
}

QVariant DisplayField::inputMethodQuery(Qt::InputMethodQuery query, QVariant argument) const
{
    // The rectangle and position queries may have to renew the layout first, which a const method
    // could not do.
    auto* self = const_cast<DisplayField*>(this);
    switch (query) {
    case Qt::ImEnabled:
        return isEnabled() && !isReadOnly();
    case Qt::ImCursorRectangle:
        return self->CaretRect();
    case Qt::ImAnchorRectangle: {
        const int anchor = Anchor();
        const QRect caret = self->CaretRect(); // lays the text out
        // The caret's rectangle is moved by the distance between the two: anchor at x 16 and caret
        // at x 40 shift it by -24.
        const int x = qRound(layout_.lineAt(0).cursorToX(anchor - start_));
        const int caretX = qRound(layout_.lineAt(0).cursorToX(cursorPosition() - start_));
        return caret.translated(x - caretX, 0);
    }
    case Qt::ImFont:
        return font();
    case Qt::ImAbsolutePosition:
    case Qt::ImCursorPosition: {
        const QPointF point = argument.toPointF();
        // A point of exactly (0, 0) is null too, and so is answered with the caret's position.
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
        // Stops at the start of a selection, as ImTextAfterCursor begins at its end: selected text
        // belongs to neither.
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
