#!/usr/bin/env bash
# The real program's window icon on an X server with no window manager, as
# the window holds it (_NET_WM_ICON): the icon theme's, 16 to 64 pixels,
# when the theme has the icon; the copy built into the program, 64 x 64,
# when it lacks it. Each is compared pixel by pixel with the PNGs. Without Xvfb,
# xdotool or xprop it skips (exit 77).
#
# Usage: WindowIcon.sh <hesap-makinesi> <hicolor folder> <app id>
set -uo pipefail
program=$1
icons=$2
app_id=$3
here=$(dirname "$0")
. "$here/../support/lib.sh"

need Xvfb xdotool xprop /usr/bin/python3
make_work

start_xvfb -screen 0 1024x768x24 || fail "Xvfb did not start: $(cat "$work/xvfb.log")"
unset WAYLAND_DISPLAY QT_QPA_PLATFORM

# The hicolor theme as the package installs the icons into it.
mkdir -p "$work/share/icons/hicolor"
cp -r "$icons"/. "$work/share/icons/hicolor/"
mkdir -p "$work/empty"

# $1: the XDG_DATA_DIRS to run with; then the sizes expected.
check() {
  local data=$1
  shift
  start_form1 "with XDG_DATA_DIRS=$data" 200 \
    env XDG_DATA_DIRS="$data" XDG_DATA_HOME="$work/empty" HOME="$work/empty" "$program"
  xprop -id "$window" -len 4000000 -notype -f _NET_WM_ICON 32c _NET_WM_ICON >"$work/icon.txt"
  /usr/bin/python3 "$here/IconMatches.py" "$work/icon.txt" "$icons" "$app_id" "$@" ||
    fail "with XDG_DATA_DIRS=$data the window icon is not the program's (sizes $*)"
  echo "ok: with XDG_DATA_DIRS=$data the window icon is the program's (sizes $*)"
  kill "$app_pid" 2>/dev/null
  wait "$app_pid" 2>/dev/null
}

check "$work/share" 16 32 48 64
check "$work/empty" 64
exit 0
