#!/usr/bin/env bash
# The display's editing through the real program in its own X server, where
# the keys follow X11's bindings (the offscreen platform has Windows'): what
# is typed, pressed or clicked and the display expected after it, as Qt's
# own line edit leaves it there, read through the clipboard. Without Xvfb or
# xdotool it skips (exit 77).
#
# Usage: DisplayKeys.sh <hesap-makinesi> <hm_key_table>
set -uo pipefail
program=$1
key_table_tool=$2
. "$(dirname "$0")/../support/lib.sh"

need Xvfb xdotool xclip xwininfo
make_work
read_key_table "$key_table_tool" || fail "no key table from $key_table_tool"

start_xvfb -screen 0 1024x768x24 || fail "Xvfb did not start: $(cat "$work/xvfb.log")"
unset WAYLAND_DISPLAY QT_QPA_PLATFORM

LANG=tr_TR.UTF-8 LC_ALL=tr_TR.UTF-8 "$program" >"$work/app.log" 2>&1 &
app_pid=$!
track $app_pid
window=$(x_window_named Form1 "$app_pid" 200) || fail "no window named Form1 appeared"
sleep 0.5
read -r x y <<<"$(window_origin "$window")"
read -r _ ex ey _ <<<"$(key_table_row Edit1)"
click_control Edit1 "$x" "$y" || fail "the key table has no Edit1"

display() {
  read_display "$x" "$y"
}

# click KEY BUTTON, for lib.sh's "middleclick display": KEY is the display,
# clicked 10 pixels into it, after its first character.
click() {
  xdotool mousemove $((x + ex + 10)) $((y + ey + 10)) click "${@:2}"
}

# Left and Right leave a selection at its ends.
case_ 123945 "type 12345" "key shift+Left shift+Left Left" "type 9"
case_ 128345 "type 12345" "key Home shift+Right shift+Right Right" "type 8"
case_ 12347 "type 1234" "key shift+Left shift+Left shift+Right Right" "type 7"
# Words, and X11's Ctrl+K and Ctrl+U.
case_ "12 934" "type 12 34" "key ctrl+Left" "type 9"
case_ "12 7" "type 12 34" "key ctrl+BackSpace" "type 7"
case_ 734 "type 12 34" "key Home ctrl+Delete" "type 7"
case_ 1230 "type 12345" "key Left Left ctrl+k" "type 0"
case_ 0 "type 12345" "key ctrl+u" "type 0"
# Undo and redo, a step a run of typing or deleting.
case_ 123 "type 123" "key BackSpace BackSpace ctrl+z"
case_ 12 "type 123" "key BackSpace ctrl+z ctrl+shift+z"
case_ 123 "type 123" "key Left" "type 4" "key ctrl+z"
case_ 123 "type 123" "key ctrl+a" "type 5" "key ctrl+z"
case_ 45123 "type 12345" "key shift+Left shift+Left ctrl+x Home ctrl+v"
# What is selected goes to the X11 selection; the middle button pastes it.
case_ 1323 "type 123" "key End shift+Left" "middleclick display"

kill -0 "$app_pid" 2>/dev/null || fail "the program ended during the test"
