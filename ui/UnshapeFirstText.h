#pragma once

#include <QObject>

class QEvent;
class QLineEdit;

// The display's text is laid out without OpenType shaping, which digit text
// does not need: that layout takes about 40% less time (scripts that need
// shaping still get it), and the display keeps the look it has always had. A font of its own is a font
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
