#pragma once

#include <QBasicTimer>
#include <QLineEdit>
#include <QList>
#include <QPoint>
#include <QString>
#include <QTextLayout>

#include <vector>

class QMenu;

// The display, Edit1: a QLineEdit to the rest of the program, which keeps
// its text, caret and selection, while this class lays out, draws and edits
// it. Qt's line edit lays out its whole text for every change and draws all
// of it for every paint and caret blink, a tenth of a second at the display
// limit; here the line edit's own layout is kept empty (it shows nothing of
// itself) and only the run of text around the caret is laid out, at most
// kWholeText characters, or kReach either side of the caret beyond that.
// Up to kWholeText characters the whole text is laid out, drawn and
// scrolled exactly as Qt's line edit does it, so a short display looks the
// same to the pixel.
//
// QLineEdit's editing functions that would go through its empty layout are
// hidden by ones of the same name here (call them on a DisplayField*); the rest
// (text, setSelection, cursorPosition, selectedText, maxLength...) are the
// line edit's own and cost nothing that grows with the text. Undo and redo
// are kept here, in the line edit's steps: a run of typing, or of deleting,
// is one step; a cursor move, a paste or a cut begins a new one.
class DisplayField : public QLineEdit {
    Q_OBJECT

public:
    explicit DisplayField(QWidget* parent = nullptr);

    static constexpr int kWholeText = 4096;
    static constexpr int kReach = 1024;

    // Replaces the whole text, caret at its end, and forgets undo and redo.
    void setText(const QString& text);
    void clear();
    // Inserts text as a paste does, over the selection, as one undo step.
    void insert(const QString& text);
    // The start of text that fits in place of replaced characters: as much
    // as maxLength leaves room for, never ending in half a surrogate pair.
    QString Fitting(QString text, int replaced) const;
    void backspace();
    void del();
    void cut();
    void copy() const;
    void paste();
    void undo();
    void redo();
    bool isUndoAvailable() const;
    bool isRedoAvailable() const;
    void cursorForward(bool mark, int steps = 1);
    void cursorBackward(bool mark, int steps = 1);
    void cursorWordForward(bool mark);
    void cursorWordBackward(bool mark);
    QString displayText() const { return text(); }
    EchoMode echoMode() const { return Normal; }
    int cursorPositionAt(const QPoint& pos);
    QMenu* createStandardContextMenu();
    // The caret's box in the display's coordinates, as Qt's line edit gives
    // it to input methods.
    QRect CaretRect();
    // Where character offset is drawn, in the display's coordinates; outside
    // the run laid out, estimated from the run's average width.
    QRect CharacterRect(int offset);

    QVariant inputMethodQuery(Qt::InputMethodQuery query) const override;
    Q_INVOKABLE QVariant inputMethodQuery(Qt::InputMethodQuery query, QVariant argument) const;

protected:
    bool event(QEvent* event) override;
    void changeEvent(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void inputMethodEvent(QInputMethodEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dragLeaveEvent(QDragLeaveEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    void timerEvent(QTimerEvent* event) override;

private:
    enum class StepKind { Typing, Deleting, Other };
    struct Change {
        int Pos;
        QString Removed;
        QString Inserted;
    };
    struct Step {
        std::vector<Change> Changes;
        StepKind Kind;
        int AnchorBefore, CursorBefore, AnchorAfter, CursorAfter;
    };

    // The one way the user's edits change the text: removes length
    // characters at pos and inserts text there (cut to the room left),
    // recorded for undo.
    void Edit(int pos, int length, QString text, StepKind kind);
    // Changes the text through the line edit, recording nothing.
    void Apply(int pos, int length, const QString& text);
    // Edit over the selection, or at the caret when there is none.
    void ReplaceSelection(const QString& text, StepKind kind);
    void Restore(int anchor, int cursor);
    int Anchor() const;
    void MoveCursor(int pos, bool mark);
    void SelectWordAt(int pos);
    void Separate() { separate_ = true; }
    void DeleteSelected();
    // Which edit a key asks for; false when it is no key of a line edit.
    bool ProcessKey(QKeyEvent* event);
    // The run of text laid out covers the caret with room either side.
    void EnsureLayout();
    void BuildLayout(int start, int end);
    // QLineEdit's scrolling: keeps hscroll_ so that the caret shows.
    void Scroll(int lineWidth);
    QRect ContentsRect() const;
    int XToPos(int x, QTextLine::CursorPosition betweenOrOn = QTextLine::CursorBetweenCharacters);
    bool InSelection(int x);
    void SetCursorVisible(bool visible);
    void RestartBlinking();
    void StopBlinking();
    void OnTextChanged();
    void OnCursorMoved();
    void OnSelectionChanged();
    void Drag();

    // Laid out: text [start_, end_) with the preedit text at the caret.
    QTextLayout layout_;
    int start_ = 0;
    int end_ = 0;
    int builtSize_ = 0; // the text's length when laid out
    bool dirty_ = true;
    // Positions below it are where they were when the layout was made.
    int unchangedBelow_ = 0;
    // Where the line edit's hscroll would be, from x = 0 at start_.
    int hscroll_ = 0;
    // False when the text changed before start_, so that hscroll_ says
    // nothing; the caret is then brought into view afresh.
    bool scrollKnown_ = true;
    int vscroll_ = 0;
    int ascent_ = 0;
    int cursorWidth_ = 1;

    QString preedit_;
    int preeditCursor_ = -1;
    bool hideCursor_ = false;
    QList<QTextLayout::FormatRange> preeditFormats_;

    bool cursorVisible_ = false;
    bool blinkOn_ = true;
    QBasicTimer blink_;
    QBasicTimer tripleClick_;
    QPoint tripleClickAt_;
    QBasicTimer dragTimer_;
    QPoint pressedAt_;

    std::vector<Step> history_;
    std::size_t done_ = 0; // steps of history_ in force; the rest are to redo
    bool separate_ = true;
    bool editing_ = false;
};
