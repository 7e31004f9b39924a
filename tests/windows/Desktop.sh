#!/usr/bin/env bash
# The Windows program on wine's own desktop, under openbox in an X server of
# its own: where Windows puts the window, its pixels against Qt's own drawing
# of it, the picture, the keyboard and clicks, and both boxes, read through
# the clipboard, which wine bridges to X. Without Xvfb, xdotool, xclip,
# ImageMagick or openbox it skips (exit 77).
#
# Usage: Desktop.sh <hesap-makinesi.exe> <hm_key_table.exe> <hm_wine_probe.exe>
#                   <Picture.jpg> <output folder> <wine-run PREFIX DLLFOLDER... -->
set -uo pipefail
program=$1
key_table_tool=$2
probe=$3
picture=$4
out=$5
shift 5
wine=("$@")
prefix=${wine[1]}
. "$(dirname "$0")/../support/lib.sh"

need Xvfb xdotool xclip xwininfo xprop import compare convert openbox
make_work
# Wine's own processes outlive the program; they go with the prefix's
# wineserver, before the X server does.
wineserver=$(command -v wineserver || echo /usr/lib/wine/wineserver)
end_wine() {
  WINEPREFIX=$prefix "$wineserver" -k 2>/dev/null
  end_work
}
trap end_wine EXIT

unset WAYLAND_DISPLAY QT_QPA_PLATFORM
# Wine takes the Windows locale, and so the decimal mark, from these.
export LANG=tr_TR.UTF-8 LC_ALL=tr_TR.UTF-8

# A Windows console program ends its lines with CR LF.
key_table_from_wine() {
  "${wine[@]}" "$key_table_tool" | tr -d '\r'
}
start_xvfb -screen 0 1024x768x24 || fail "Xvfb did not start: $(cat "$work/xvfb.log")"
# Ended at the start too: the prefix's wineserver from an earlier run would
# still be bound to that run's X server.
WINEPREFIX=$prefix "$wineserver" -k 2>/dev/null
read_key_table key_table_from_wine || fail "no key table from $key_table_tool"
start_openbox --sm-disable || fail "openbox did not start: $(cat "$work/wm.log")"

# Qt's drawing of the window, on the same desktop, before the program runs;
# the probe also checks that these captions are the keys' and that no glyph
# of them is missing from the fonts.
"${wine[@]}" "$probe" reference "Z:$work/reference.png" \
  Button25=Temizle Button20=kök "Button31=2lik - 16lık" "Button38=16lık - 2lik" >"$work/probe.log" 2>&1 ||
  fail "hm_wine_probe reference: $(cat "$work/probe.log")"
echo "ok: the captions Temizle, kök, 2lik - 16lık and 16lık - 2lik, no glyph missing"

start_form1 "" 300 "${wine[@]}" "$program"
sleep 1

# The frame as Windows shows it at 414,135, 460 x 300; the client area is
# the X window.
read -r fx fy fw fh cx cy cw ch <<<"$("${wine[@]}" "$probe" frame Form1 | tr -d '\r')"
[ "$fx,$fy ${fw}x$fh" = "414,135 460x300" ] || fail "the frame is at $fx,$fy ${fw}x$fh"
read -r x y <<<"$(window_origin "$window")"
geometry=$(xwininfo -id "$window")
w=$(awk '/Width:/ {print $2}' <<<"$geometry")
h=$(awk '/Height:/ {print $2}' <<<"$geometry")
[ "$x,$y ${w}x$h" = "$cx,$cy ${cw}x$ch" ] || fail "the X window is at $x,$y ${w}x$h, the client area at $cx,$cy ${cw}x$ch"
echo "ok: the frame at 414,135, 460 x 300; the client area, at $x,$y, ${w}x$h, is the X window"

# What X shows is what Qt drew, but for the display, where the cursor
# blinks.
read -r _ dl dt dw dh _ <<<"$(key_table_row Edit1)"
import -window root -crop "${w}x$h+$x+$y" +repage "$work/shown.png" 2>/dev/null || fail "could not grab the screen"
cp "$work/shown.png" "$out/desktop.png"
for image in shown reference; do
  convert "$work/$image.png" -fill black -draw "rectangle $dl,$dt $((dl + dw - 1)),$((dt + dh - 1))" \
    "$work/$image-masked.png" || fail "could not mask $image.png"
done
differing=$(compare -metric AE "$work/shown-masked.png" "$work/reference-masked.png" null: 2>&1)
[ "$differing" = 0 ] || fail "$differing pixels of the window differ from Qt's drawing (see $out/desktop.png)"
echo "ok: the window shows what Qt drew"

# The picture hangs from Image1's corner, 80,200 in GroupBox1, which is the
# client area's; Button28 covers its last row.
convert "$work/shown.png" -crop 73x40+80+200 +repage "$work/shown-picture.png" &&
  convert "$picture" -crop 73x40+0+0 +repage "$work/picture.png" || fail "could not crop the picture"
differing=$(compare -metric AE -fuzz 2% "$work/shown-picture.png" "$work/picture.png" null: 2>&1)
[ "$differing" = 0 ] || fail "$differing pixels of the picture differ from $(basename "$picture")"
echo "ok: the picture"

declare -A control=([1]=Button9 [2]=Button8 [3]=Button7 [+]=Button13 [=]=Button26 [display]=Edit1)
click() {
  click_control "${control[$1]}" "$x" "$y" || fail "the key table has no ${control[$1]}"
  sleep 0.05
}
display() {
  read_display "$x" "$y"
}

click display
case_ 10 "type 7+3" "key Return"
case_ 5 "type 8-3="
case_ 42 "type 6*7="
case_ 1024 "type 2^10="
case_ 1 "type 7%3="
case_ 120 "type 5!"
case_ 10 "type 7+5" "key Escape" "type 3" "key Return"
case_ 15 "click 1" "click 2" "click +" "click 3" "click ="
# Ctrl+C on a key copies the whole display.
printf before | xclip -selection clipboard -i >/dev/null 2>&1
xdotool key ctrl+c
expect_in 15 clipboard 'Ctrl+C on "=" after "1" "2" "+" "3" "=" clicked'

# Both boxes. On Windows Ctrl+C copies a box's title, text and buttons; the
# information box's text is where ı, ö and ü are seen to come through.
# Enter closes the box and the keys work again.
rule=---------------------------
boxes=(
  "Sıfıra Bölünemez!!!|type 1/0="
  "'' is not a valid floating point value.|click ="
)
for row in "${boxes[@]}"; do
  text=${row%%|*}
  run_steps "${row#*|}"
  box_shown || fail "no box after $steps_done"
  printf before | xclip -selection clipboard -i >/dev/null 2>&1
  xdotool key ctrl+c
  expect_in "$rule
hesap-makinesi
$rule
$text
$rule
OK   
$rule" clipboard "the box after $steps_done and Ctrl+C"
  xdotool key Return
  box_gone || fail "Enter did not close the box"
  case_ 5 "type 2+3" "key Return"
done

kill -0 "$app_pid" 2>/dev/null || fail "the program ended during the test"
