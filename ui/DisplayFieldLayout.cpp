// The display's layout of the run of text round the caret, its scrolling
// and its paint, as QLineEdit's.

#include "DisplayField.h"

#include <QFontMetrics>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionFrame>

#include <algorithm>

namespace {

// QLineEdit's own margins round the text, in pixels.
constexpr int kVerticalMargin = 1;
constexpr int kHorizontalMargin = 2;

// As QLineEdit shows them: control characters and separators as blanks,
// so that a font without their glyphs draws no boxes.
void Blank(QString& text)
{
    // One character for one, so that positions in the layout still match those in the text. Tabs
    // stay.
    for (QChar& c : text) {
        if ((c.unicode() < 0x20 && c.unicode() != 0x09) || c == QChar::LineSeparator ||
            c == QChar::ParagraphSeparator || c == QChar::ObjectReplacementCharacter)
            c = QChar(u' ');
    }
}

} // namespace

QRect DisplayField::ContentsRect() const
{
    QStyleOptionFrame option;
    initStyleOption(&option);
    return style()->subElementRect(QStyle::SE_LineEditContents, &option, this).marginsRemoved(textMargins());
}

int DisplayField::XToPos(int x, QTextLine::CursorPosition betweenOrOn)
{
    EnsureLayout();
    // Undoes the placing done in paintEvent: with contents at x 4, margin 2 and scroll 30, a click
    // at 50 lies 74 pixels into the line.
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
    // Asks for the character under x rather than the nearest gap, as the right half of the last
    // selected character would otherwise give selectionEnd() and count as outside.
    const int pos = XToPos(x, QTextLine::CursorOnCharacter);
    return pos >= selectionStart() && pos < selectionEnd();
}

// Lays out the characters from start up to, not including, end as a single line, and carries the
// scroll over so that the text on screen does not jump when the run moves.
void DisplayField::BuildLayout(int start, int end)
{
    const QString all = text();
    // hscroll_ is measured from start_; it moves to the new start where
    // the text up to both starts is as it was when laid out.
    int shift = 0;
    bool shiftKnown = start == start_;
    if (scrollKnown_ && start > start_ && start <= end_ && start <= unchangedBelow_ && layout_.lineCount() > 0) {
        // Measured in the old layout, so before setText replaces it. If the new start lies 300
        // pixels into the old run, a scroll of 340 becomes 40.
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
    // Without this flag naturalTextWidth leaves out spaces at the end, and Scroll would take the
    // text for shorter than it is.
    option.setFlags(QTextOption::IncludeTrailingSpaces);
    layout_.setTextOption(option);
    const int cursor = cursorPosition();
    // The composition is shown only if the caret lies in the run, at its place counted from the
    // run's start.
    if (!preedit_.isEmpty() && cursor >= start && cursor <= end) {
        layout_.setPreeditArea(cursor - start, preedit_);
        QList<QTextLayout::FormatRange> formats = preeditFormats_;
        for (QTextLayout::FormatRange& range : formats)
            range.start -= start;
        layout_.setFormats(formats);
    } else {
        // The layout object is reused, so a composition from the last build has to be taken out.
        layout_.setPreeditArea(-1, QString());
        layout_.clearFormats();
    }
    layout_.beginLayout();
    // One line holds the whole run, as Blank has removed the characters that would break it; the
    // other methods rely on this when they read lineAt(0).
    const QTextLine line = layout_.createLine();
    layout_.endLayout();
    ascent_ = qRound(line.ascent());

    if (scrollKnown_ && start < start_ && start_ <= end && start_ <= unchangedBelow_) {
        // The run now starts further left, so the old start is measured in the new layout: if it
        // lies 2400 pixels in, a scroll of 10 becomes 2410.
        shift = qRound(line.cursorToX(start_ - start));
        shiftKnown = true;
    }
    if (shiftKnown)
        hscroll_ += shift;
    else
        scrollKnown_ = false;
    start_ = start;
    end_ = end;
    // Lets EnsureLayout tell later whether the run reached the end of the text as it then was.
    builtSize_ = static_cast<int>(all.size());
    unchangedBelow_ = builtSize_;
    dirty_ = false;
}

// To be called before layout_, start_ or end_ is used. Returns at once if the run still serves;
// otherwise it chooses the run's bounds and has BuildLayout lay it out.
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
            // Same run, but the text changed or grew at its end: it is laid out again without
            // moving its start, so the scroll stays valid.
            start = start_;
            end = shownEnd;
        } else {
            // A new run reaches further than keep demands, so the caret can travel before the next
            // one is needed. Were kReach 100, a caret at 5000 would give 4900 to 5100, kept while
            // the caret is between 4950 and 5050.
            start = std::max(0, cursor - kReach);
            end = std::min(size, cursor + kReach);
        }
        // Never half a surrogate pair at either end.
        if (start > 0 && all.at(start).isLowSurrogate())
            --start;
        // end is exclusive: a low half standing there has its high half already in the run, so it
        // is taken in.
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
    // Alignment matters only if the run is the whole text and fits; a part of a longer text
    // follows the caret instead.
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
            // Negative when there is room to spare: 81 used of 200 gives -118, which moves the
            // text 118 pixels to the right.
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
        // After a deletion the text's end is drawn back to the right edge rather than leaving a
        // gap: 301 used, scrolled by 200 in a width of 200, gives 102.
        hscroll_ = widthUsed - lineWidth + 1;
    } else if (atStart) {
        // A negative scroll may remain from a short aligned text that has since outgrown the line.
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
    // Wider than the caret itself, by 5 pixels on its left and 4 on its right.
    const QRect caret(cix - 5, 0, cursorWidth_ + 9, qRound(line.height()) + 1);
    const int x = ContentsRect().x() - hscroll_ + kHorizontalMargin;
    // Uses vscroll_ as the last paint left it, and the same shift between the ascents as
    // paintEvent, so that the rectangle meets the drawn caret.
    return caret.translated(x, vscroll_ - ascent_ + fontMetrics().ascent());
}

QRect DisplayField::CharacterRect(int offset)
{
    EnsureLayout();
    const QTextLine line = layout_.lineAt(0);
    const int shown = end_ - start_;
    // Characters outside the run have no layout, so their places are estimated from this average:
    // at 10 pixels each, the fifth before the run lies at -50.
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
    // At least one pixel wide, even where the character has no width or the line runs from right
    // to left.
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
    // The composition is measured too, as its glyphs may be taller than the rest.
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
    // Must come before topLeft is worked out, which uses the scroll settled here.
    Scroll(lineRect.width());
    // Keeps the baseline where the field's own font has it: a line with ascent 14 against the
    // font's 11 is drawn 3 pixels higher.
    const QPoint topLeft = lineRect.topLeft() - QPoint(hscroll_, ascent_ - fm.ascent());

    p.setPen(pal.text().color());
    QList<QTextLayout::FormatRange> selections;
    if (hasSelectedText()) {
        // The selection is cut to the run: 300 to 450 in a run from 400 to 900 gives start 0 and
        // length 50. One wholly outside gets length 0.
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
