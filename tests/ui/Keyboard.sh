#!/usr/bin/env bash
# The keyboard through the real program in its own X server: a table of
# what is typed, pressed or clicked and the display expected after it, read
# through the clipboard. Under tr_TR, then en_US, on a US keyboard layout,
# then en_US on a Turkish one. Without Xvfb, xdotool, xclip, xwininfo or
# setxkbmap it skips (exit 77).
#
# Usage: Keyboard.sh <hesap-makinesi> <hm_key_table>
set -uo pipefail
program=$1
key_table_tool=$2
. "$(dirname "$0")/../support/lib.sh"

need Xvfb xdotool xclip xwininfo setxkbmap
make_work
read_key_table "$key_table_tool" || fail "no key table from $key_table_tool"

start_xvfb -screen 0 1024x768x24 || fail "Xvfb did not start: $(cat "$work/xvfb.log")"
unset WAYLAND_DISPLAY QT_QPA_PLATFORM

# Starts the program under the locale $1 and finds its window at x, y.
app_pid=
start_program() {
  [ -n "$app_pid" ] && { kill "$app_pid"; wait "$app_pid" 2>/dev/null; }
  start_form1 "under $1" 200 env LANG="$1" LC_ALL="$1" "$program"
  read -r x y <<<"$(window_origin "$window")"
}

# The keys the cases name, by caption, and the controls they are; where each
# lies comes from the key table.
declare -A control=(
  [1]=Button9 [2]=Button8 [3]=Button7 [E]=Button46
  [+]=Button13 [=]=Button26 [x²]=Button18 [display]=Edit1
)
# click KEY [xdotool click options and button]; button 1 by default.
click() {
  click_control "${control[$1]}" "$x" "$y" "${@:2}" || fail "the key table has no ${control[$1]}"
  sleep 0.05
}
# Another program's text on the clipboard, so what the calculator copies
# is seen to replace it.
put_clipboard() {
  printf '%s' "$1" | xclip -selection clipboard -i >/dev/null 2>&1
  sleep 0.1
}
display() {
  read_display "$x" "$y"
}

start_program tr_TR.UTF-8
click display

# Operators typed into the display press their keys.
case_ 10 "type 7+3" "key Return"
case_ 5 "type 8-3" "key Return"
case_ 1024 "type 2^10="
case_ 1 "type 7%3="
case_ 120 "type 5!"
# The sign of the number being typed stays text.
case_ -10 "type -5*2="
case_ "1E-3" "type 1E-3"
case_ "1,001" "type 1E-3+1="
case_ 100000 "type 2E+5/2" "key Return"
# The keypad.
case_ 5 "type 9" "key KP_Subtract" "type 4" "key KP_Enter"
case_ 6 "type 6" "key KP_Multiply" "type 7" "key KP_Enter" "key KP_Divide" "type 7" "key Return"
case_ 3 "type 1" "key KP_Add" "type 2" "key KP_Enter"
# The keypad's decimal key types the decimal mark; the main keys' "." stays.
case_ "3,5" "type 3" "key KP_Decimal" "type 5"
case_ "1,5" "click 1" "key KP_Decimal" "type 5"
case_ "3.5" "type 3.5"
# Escape presses "Temizle"; the pending "+" stays.
case_ 10 "type 7+5" "key Escape" "type 3" "key Return"
# Typing after a click goes on in the display.
case_ 15 "click 1" "type 2+3" "key Return"
case_ -1 "click 1" "click +" "type -2" "key Return"
case_ "1E+2" "click 1" "click E" "type +2"
case_ 1 "click 1" "click 2" "key BackSpace"
case_ 4 "click 1" "click 2" "key Escape" "type 4"
case_ 312 "click 1" "click 2" "key Home" "type 3"
# A pasted line break and what follows are dropped, from the clipboard and
# from the X11 selection.
put_clipboard $'123\n456\n'
case_ 15129 "key ctrl+v" "click x²"
printf '123\r\n456' | xclip -selection primary -i >/dev/null 2>&1
case_ 15129 "middleclick display" "click x²"
# A double click selects the whole number, which typing then replaces.
case_ 7 "type 123,45" "dblclick display" "type 7"

# Ctrl+C: the whole display with nothing selected, from a key or the
# display; with a selection, the selection.
case_ 15 "click 1" "click 2" "click +" "click 3" "click ="
put_clipboard before
xdotool key ctrl+c
expect_in 15 clipboard 'Ctrl+C on "=" after "1" "2" "+" "3" "=" clicked'
xdotool key Escape
xdotool type 123,45
put_clipboard before
xdotool key ctrl+Insert
expect_in "123,45" clipboard '"123,45" typed and Ctrl+Insert'
xdotool key shift+Left shift+Left ctrl+c
expect_in 45 clipboard '"45" selected and Ctrl+C'

# en_US: the point is the decimal mark, the keys are the same.
start_program en_US.UTF-8
click display
case_ 4.5 "type 1.5*3" "key Return"
case_ 0.001 "type 1E-3+0="
case_ 1.5 "click 1" "type .5"
case_ 2 "type 8" "key KP_Divide" "type 4" "key KP_Enter"
case_ 3.5 "type 3" "key KP_Decimal" "type 5"
case_ "3,5" "type 3,5"

# A Turkish layout's keypad gives "," (KP_Separator): still the point.
setxkbmap tr || fail "setxkbmap tr failed"
case_ 3.5 "type 3" "key KP_Separator" "type 5"

kill -0 "$app_pid" 2>/dev/null || fail "the program ended during the test"
