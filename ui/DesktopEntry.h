#pragma once

// How the desktop knows the program's windows: by the installed desktop
// entry and by the icon each window carries.

// Names the installed desktop entry (HM_APP_ID, set by CMake) as the
// application's, so the desktop can match the window to its entry and icon
// (on Wayland the entry's name is the window's app id, by which the
// compositor finds the icon). Before the window is shown. The application
// display name stays unset: Qt would add it to every window title.
void LinkDesktopEntry();

// Gives every window, those already shown and those to come, the boxes too,
// the program's icon, which X11 window managers and task switchers read from
// the window (_NET_WM_ICON): the icon theme's hicolor files, 16 to 64
// pixels, or else a 64-pixel copy built into the program. On Windows the
// windows keep the .exe's icon.
void SetProgramIcon();
