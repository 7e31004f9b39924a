#pragma once

#include <QString>
#include <QStringView>

class QByteArray;
class QLocale;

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
// line, in the user's language, and returns false, or else names the choice to Qt and holds Qt's
// messages until PlatformStarted. A fatal message meanwhile (a plugin that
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

// The decimal mark for a decimal separator: the separator when it is
// exactly one ASCII character, otherwise '.': "," gives ',', "" and ",,"
// give '.', and so does U+066B, one character but not one byte.
char DecimalMarkOf(QStringView separator);

// DecimalMarkOf the locale's decimal separator: ',' for tr_TR, '.' for en_US
// and for ar_EG.
char LocaleDecimalMark(const QLocale& locale);

// The user's decimal mark. On Linux LocaleDecimalMark(QLocale()), from
// LC_ALL, LC_NUMERIC or LANG. On Windows the decimal symbol of the user's
// regional settings, read from Windows at each call; a default locale the
// program set (QLocale::setDefault) wins there too.
char ReadDecimalMark();

// Whether a native message says that the regional settings have changed,
// which Windows tells every top-level window, for the Control Panel or any
// other program, as WM_SETTINGCHANGE with "intl". Never elsewhere.
bool AnnouncesRegionalSettings(const QByteArray& eventType, const void* message);

// Names the installed desktop entry (HM_APP_ID, set by CMake) as the
// application's, so the desktop can match the window to its entry and icon
// (on Wayland the entry's name is the window's app id, by which the
// compositor finds the icon). Every window, the boxes too, gets the
// program's icon, which X11 window managers and task switchers read from the
// window (_NET_WM_ICON): the icon theme's hicolor files, 16 to 64 pixels,
// or else a 64-pixel copy built into the program. On Windows the windows
// keep the .exe's icon. The application display
// name stays unset: Qt would add it to every window title.
void LinkDesktopEntry();
