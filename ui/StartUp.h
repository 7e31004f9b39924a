#pragma once

class QLocale;

// Whether Qt has somewhere to put the window: a platform named with
// "-platform" or QT_QPA_PLATFORM, or else an X11 or Wayland display. Checked
// before the QApplication exists, because Qt aborts when it finds none.
bool HasDisplay(int argc, char** argv);

// The locale's decimal separator when it is exactly one ASCII character,
// otherwise '.': ',' for tr_TR, '.' for en_US and for ar_EG, whose U+066B is
// one character but not one byte.
char LocaleDecimalMark(const QLocale& locale);

// SetDecimalMark from the user's current locale, QLocale().
void ReadDecimalMark();

// Names the installed desktop entry (HM_APP_ID, set by CMake) as the
// application's, so the desktop can match the window to its entry and icon.
// The application display name stays unset: Qt would add it to every window
// title.
void LinkDesktopEntry();
