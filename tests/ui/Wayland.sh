#!/usr/bin/env bash
# The real program beside weston's headless compositor.
#   wayland: only WAYLAND_DISPLAY is set; the window must be shown there, as
#            a top-level "Form1" of 460 x 300 in weston's scene graph.
#   x11:     an X server (Xvfb) is there as well; the window must go to X11,
#            at 414,135, and not to weston.
# Without weston or Qt's Wayland plugin (or, for x11, Xvfb and xdotool) it
# skips (exit 77).
#
# Usage: Wayland.sh <hesap-makinesi> wayland|x11
set -uo pipefail
program=$1
mode=$2
. "$(dirname "$0")/../support/lib.sh"

need weston weston-debug
[ "$mode" = x11 ] && need Xvfb xdotool xwininfo
make_work

fail() {
  echo "FAIL: $*"
  for log in app weston; do
    [ -s "$work/$log.log" ] && { echo "--- $log output:"; cat "$work/$log.log"; }
  done
  exit 1
}

# A runtime folder of our own, so the socket name cannot clash.
export XDG_RUNTIME_DIR=$work/runtime
mkdir -m 700 "$XDG_RUNTIME_DIR"
unset DISPLAY QT_QPA_PLATFORM WAYLAND_SOCKET
weston --no-config --backend=headless-backend.so --socket=hm-weston --debug --idle-time=0 \
  >"$work/weston.log" 2>&1 &
weston_pid=$!
track $weston_pid
for _ in $(seq 100); do
  [ -S "$XDG_RUNTIME_DIR/hm-weston" ] && break
  kill -0 "$weston_pid" 2>/dev/null || fail "weston did not start"
  sleep 0.1
done
[ -S "$XDG_RUNTIME_DIR/hm-weston" ] || fail "weston made no socket"
export WAYLAND_DISPLAY=hm-weston

# Lines 'View ... top-level window 'Form1' ...' and the position line under
# them, from weston's scene graph.
form1_views() {
  timeout 5 weston-debug scene-graph 2>/dev/null |
    awk '/top-level window .Form1. / { print; getline; print }'
}

if [ "$mode" = x11 ]; then
  start_xvfb -screen 0 1024x768x24 || fail "Xvfb did not start: $(cat "$work/xvfb.log")"
fi

"$program" >"$work/app.log" 2>&1 &
app_pid=$!
track $app_pid

if [ "$mode" = wayland ]; then
  views=
  for _ in $(seq 100); do
    views=$(form1_views)
    [ -n "$views" ] && break
    if ! kill -0 "$app_pid" 2>/dev/null; then
      if grep -q "no platform plugin named 'wayland'" "$work/app.log"; then
        echo "SKIP: Qt's Wayland plugin is not installed (scripts/setup installs qt6-wayland)"
        exit 77
      fi
      fail "the program ended at start-up"
    fi
    sleep 0.1
  done
  [ -n "$views" ] || fail "weston shows no top-level window 'Form1'"
  grep -q "role xdg_toplevel, PID $app_pid," <<<"$views" ||
    fail "the window 'Form1' is not the program's xdg_toplevel: $views"
  # The frame Qt draws round it is part of the 460 x 300.
  # "position: (x0, y0) -> (x1, y1)"
  size=$(awk '/position:/ { gsub(/[(),]/, " "); print ($5 - $2) "x" ($6 - $3) }' <<<"$views")
  [ "$size" = 460x300 ] || fail "the window is not 460 x 300: $views"
  echo "ok: weston shows the program's window 'Form1', 460 x 300"
else
  if ! window=$(x_window_named Form1 "$app_pid" 100); then
    kill -0 "$app_pid" 2>/dev/null || fail "the program ended at start-up"
    fail "no window named Form1 appeared on the X server"
  fi
  read -r x y <<<"$(window_origin "$window")"
  [ "$x,$y" = "414,135" ] || fail "the X11 window is at $x,$y"
  [ -z "$(form1_views)" ] || fail "the window went to weston as well"
  echo "ok: with both displays the window is on X11 at 414,135, not on weston"
fi
kill -0 "$app_pid" 2>/dev/null || fail "the program ended"
