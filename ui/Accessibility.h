#pragma once

#include <QWidget>

class QString;

// What a screen reader sees of the window beyond Qt's own interfaces:
// - the window itself is a frame (Qt presents a plain top-level QWidget as
//   a filler, whose title a screen reader does not read);
// - the display (DisplayField.h) reports its text as one run of attributes
//   (Qt's reports an empty run at every offset, so a screen reader reads the
//   display one character short and asks for every character's attributes,
//   which stalls it for seconds on a long display);
// - Announcer, a live notification for results.
// Qt calls the factory only once it is installed after the QApplication has
// been built; the window installs it as it is created. Installing again does
// nothing.
void InstallAccessibleInterfaces();

// Speaks a text (KeyAnnouncement decides which). From Qt 6.8 through Qt's
// own announcement event; before, Qt has no way to send a screen reader a
// message, so this hidden widget, whose interface has the notification role,
// is shown to the screen reader again for every text (changing the focused
// key's description is not presented).
class Announcer : public QWidget {
    Q_OBJECT

public:
    explicit Announcer(QWidget* parent);

    void Announce(const QString& text);
    // The last text announced.
    const QString& Text() const { return text_; }

signals:
    // After each announcement, whether a screen reader listens or not.
    void Announced(const QString& text);

private:
    QString text_;
};
