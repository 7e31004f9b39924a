#pragma once

#include <QLocale>
#include <QString>

// Where the window goes, decided before the QApplication exists, because Qt
// aborts when its platform cannot be opened.
struct PlatformChoice {
    // The platform plugin to name to Qt; empty when the user named one with
    // "-platform" or QT_QPA_PLATFORM, whose choice stands.
    QString name;
    // Why no platform can be opened, as one line for the user; empty when
    // one can.
    QString problem;
};

// The platform the user named, as Qt reads it (a ';'-separated list, each
// entry a plugin name with optional ":arguments"), when its plugin exists and,
// for X11 and Wayland, its display answers. Otherwise X11 where an X server
// answers, even beside a Wayland display, because a Wayland window cannot be
// placed; else Wayland where its socket answers.
// The problem is told in language (Turkish for tr, else English), and in
// the user's language, as --help is, without it.
PlatformChoice ChoosePlatform(int argc, char** argv, const QLocale& language);
PlatformChoice ChoosePlatform(int argc, char** argv);

// ChoosePlatform for the program's start: prints the problem as one stderr
// line, in the user's language, and returns false, or else names the choice
// to Qt and holds Qt's messages until PlatformStarted. A fatal message meanwhile (a plugin that
// fails after all) also ends the program with one line and status 1.
bool StartPlatform(int argc, char** argv);

// Once the window is shown (some platforms fail only when the first window
// is made): passes the held messages on, takes the choice out of the
// environment again and closes the X connection that was tried, which was
// kept open until Qt had its own.
void PlatformStarted();

// Before the QApplication exists: Qt is to join the accessibility bus
// whenever there is one, not only when a screen reader was already on at
// start-up. Qt 6.4 reads the screen reader's switch once, so a calculator
// started before the screen reader would stay silent. With no bus it costs
// nothing; an explicit QT_LINUX_ACCESSIBILITY_ALWAYS_ON stands.
void KeepAccessibilityOn();
