#pragma once

#include <QObject>

class QEvent;
class QLineEdit;

// A key on a multi-megabyte display is spent in Qt's text layout, done once
// for the new text and again when it is painted. Digit text needs no
// OpenType shaping; without it that layout takes about 40% less time
// (scripts that need shaping still get it). A font of its own is a font
// match of its own, 2% of the instructions of the start-up; the empty
// display shows no glyph, so the font is set when its first text comes:
// written by a key (the window calls Apply first), typed, pasted, dropped or
// being composed. Once applied it deletes itself.
class UnshapeFirstText : public QObject {
public:
    explicit UnshapeFirstText(QLineEdit* display);

    // Sets the display's unshaped font, once.
    void Apply();

protected:
    // Ahead of every way a user puts text in, so that even a first paste of
    // megabytes is laid out once.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QLineEdit* display_;
    bool applied_ = false;
};
