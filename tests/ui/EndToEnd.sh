#!/usr/bin/env bash
# Drives the real program in its own X server: clicks keys where the key
# table puts them, types into the display, reads it through the clipboard,
# and saves a screenshot. Without Xvfb or xdotool it skips (exit 77).
#
# Usage: EndToEnd.sh <hesap-makinesi> <hm_key_table> <output folder>
set -uo pipefail
program=$1
key_table_tool=$2
out=$3
. "$(dirname "$0")/../support/lib.sh"

need Xvfb xdotool xclip xwininfo import
make_work

read_key_table "$key_table_tool" || fail "no key table from $key_table_tool"
start_xvfb -screen 0 1024x768x24 || fail "Xvfb did not start: $(cat "$work/xvfb.log")"
unset WAYLAND_DISPLAY QT_QPA_PLATFORM
export LANG=tr_TR.UTF-8 LC_ALL=tr_TR.UTF-8

# The title is exactly "Form1": naming the desktop entry adds nothing to it.
start_form1 "" 200 "$program"

# No window manager: the client area is at 414,135 and 460 x 300.
geometry=$(xwininfo -id "$window")
x=$(awk '/Absolute upper-left X/ {print $4}' <<<"$geometry")
y=$(awk '/Absolute upper-left Y/ {print $4}' <<<"$geometry")
w=$(awk '/Width:/ {print $2}' <<<"$geometry")
h=$(awk '/Height:/ {print $2}' <<<"$geometry")
[ "$x,$y ${w}x$h" = "414,135 460x300" ] || fail "window at $x,$y ${w}x$h"

# Clicks the middle of a control (Edit1, Button<N>) where the key table
# puts it.
click() {
  click_control "$1" "$x" "$y" || fail "the key table has no $1"
  sleep 0.05
}
display() {
  read_display "$x" "$y"
}
expect() {
  expect_in "$1" display "$2"
}

key_1=Button9 key_2=Button8 key_3=Button7 key_5=Button5 key_comma=Button10
key_plus=Button13 key_equals=Button26 key_square=Button18 key_clear=Button25

click $key_1; click $key_2; click $key_plus; click $key_3; click $key_equals
expect 15 '"1" "2" "+" "3" "="'
click $key_equals
expect 27 'a second "="'
click $key_clear; click $key_1; click $key_comma; click $key_5; click $key_square
expect "2,25" '"Temizle" "1" "," "5" "x²" under tr_TR'

# Return finishes a calculation whose second operand was typed.
click $key_clear; click $key_1; click $key_plus
click Edit1
xdotool type 2
xdotool key Return
expect 3 '"1" "+", "2" typed and Return'

# An error: the box is modal, Enter closes it, and the keys work again.
click $key_clear; click $key_equals
box_shown || fail 'no error box after "=" on an empty display'
echo "ok: the error box appeared"
click $key_1
xdotool key Return
box_gone || fail "Enter did not close the box"
# With no window manager to hand the keyboard back, the program does: Space
# presses "=", the key that opened the box, again, with the pointer away
# from the window (X would otherwise send the key to the window under it).
xdotool mousemove 1000 700
keyboard_back() {
  for _ in $(seq 100); do
    [ "$(xdotool getwindowfocus 2>/dev/null)" = "$window" ] && return 0
    sleep 0.1
  done
  return 1
}
keyboard_back || fail "after the box the keyboard did not come back to the window"
xdotool key space
box_shown || fail "after the box the keyboard did not come back to the key"
echo "ok: the keyboard came back to the key after the box"
xdotool key Return
box_gone || fail "Enter did not close the second box"
click $key_2; click $key_plus; click $key_3; click $key_equals
expect 5 'the box closed, "2" "+" "3" "="'

xdotool key End  # no selection in the picture
import -window root -crop 460x300+414+135 +repage "$out/screenshot.png" 2>/dev/null ||
  fail "could not save the screenshot"
echo "screenshot: $out/screenshot.png"
kill -0 "$app_pid" 2>/dev/null || fail "the program ended during the test"
