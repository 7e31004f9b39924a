#!/usr/bin/env bash
# Where the real program's window opens on X11, with no window manager
# ("bare": the client area is the window) and under openbox (the frame,
# title bar included, is the window): at 414,135 where it fits the screen at
# the scale factor, else moved just enough to lie wholly on the screen. The
# layout is fixed, and so is the size the window manager is told (minimum =
# maximum), so openbox offers neither resizing nor maximizing.
# Without Xvfb, xdotool, xwininfo or xprop (or, for openbox, openbox) it
# skips (exit 77).
#
# Usage: Placement.sh <hesap-makinesi> bare|openbox
set -uo pipefail
program=$1
mode=$2
. "$(dirname "$0")/../support/lib.sh"

need Xvfb xdotool xwininfo xprop
[ "$mode" = openbox ] && need openbox
make_work

unset WAYLAND_DISPLAY QT_QPA_PLATFORM

# The frame as "x y width height" in the server's pixels: the client area
# widened by the frame extents the window manager sets (none when bare).
frame_of() {
  local info left=0 right=0 top=0 bottom=0 extents
  info=$(xwininfo -id "$1") || return 1
  extents=$(xprop -id "$1" _NET_FRAME_EXTENTS 2>/dev/null | sed -n 's/.*= //p' | tr -d ,)
  [ -n "$extents" ] && read -r left right top bottom <<<"$extents"
  [ "$mode" = openbox ] && [ -z "$extents" ] && return 1
  awk -v l="$left" -v r="$right" -v t="$top" -v b="$bottom" '
    /Absolute upper-left X/ { x = $4 } /Absolute upper-left Y/ { y = $4 }
    /Width:/ { w = $2 } /Height:/ { h = $2 }
    END { print x - l, y - t, w + l + r, h + t + b }' <<<"$info"
}

# Fails unless WM_NORMAL_HINTS of window $1 give a minimum size equal to the
# maximum and, under openbox, the window manager allows no resize and no
# maximize ($2 names the case).
check_fixed_size() {
  local hints min max actions
  hints=$(xprop -id "$1" WM_NORMAL_HINTS) || fail "$2: no WM_NORMAL_HINTS"
  min=$(sed -n 's/.*program specified minimum size: //p' <<<"$hints")
  max=$(sed -n 's/.*program specified maximum size: //p' <<<"$hints")
  [ -n "$min" ] && [ "$min" = "$max" ] || fail "$2: size not fixed: minimum '$min', maximum '$max'"
  [ "$mode" = openbox ] || return 0
  actions=$(xprop -id "$1" _NET_WM_ALLOWED_ACTIONS) || fail "$2: no _NET_WM_ALLOWED_ACTIONS"
  grep -q -e _NET_WM_ACTION_RESIZE -e _NET_WM_ACTION_MAXIMIZE <<<"$actions" &&
    fail "$2: openbox offers to resize or maximize: $actions"
  echo "ok: $2: fixed at $min"
}

# One screen: width height scale, then the frame's place in the server's
# pixels as expected_x expected_y, each give or take two pixels (rounding
# at the scale factor). Along each side the frame must lie wholly on the
# screen, or, longer than the screen, start at its edge (give or take the
# two pixels).
check() {
  local width=$1 height=$2 scale=$3 want_x=$4 want_y=$5 frame x y w h ok
  start_xvfb -screen 0 "${width}x${height}x24" || fail "Xvfb did not start: $(cat "$work/xvfb.log")"
  if [ "$mode" = openbox ]; then
    start_openbox --sm-disable || fail "openbox did not start: $(cat "$work/wm.log")"
  fi
  start_form1 "on ${width}x$height" 200 env QT_SCALE_FACTOR="$scale" "$program"
  # The window manager frames the window after it is mapped, and the
  # program places the frame then: asked until it settles, for five seconds.
  ok=
  for _ in $(seq 50); do
    sleep 0.1
    frame=$(frame_of "$window") || continue
    read -r x y w h <<<"$frame"
    if (((w > width || x + w <= width) && x >= 0 && (h > height || y + h <= height) && y >= 0 &&
      x - want_x <= 2 && want_x - x <= 2 && y - want_y <= 2 && want_y - y <= 2)); then
      ok=1
      break
    fi
  done
  [ -n "$ok" ] ||
    fail "$mode, ${width}x$height at $scale: frame $x,$y ${w}x$h, expected at $want_x,$want_y and on the screen"
  echo "ok: $mode, ${width}x$height at $scale: frame $x,$y ${w}x$h"
  check_fixed_size "$window" "$mode, ${width}x$height at $scale"
  # This screen's program, window manager and server go before the next's
  # start.
  local pid
  for pid in "$app_pid" ${openbox_pid:-} "$xvfb_pid"; do
    kill "$pid" 2>/dev/null
    wait "$pid" 2>/dev/null
  done
  openbox_pid=
}

# Where it fits: 414,135.
check 1024 768 1 414 135
# 853 x 533 logical pixels: x = 853 - 460 = 393, in the server's 589.5.
check 1280 800 1.5 590 202
# 800 x 600 logical pixels: x = 800 - 460 = 340.
check 1600 1200 2 680 270
# Smaller than the window: 320 x 200 logical pixels, the frame at the
# top-left corner.
check 640 400 2 0 0
exit 0
