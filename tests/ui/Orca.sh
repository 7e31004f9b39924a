#!/usr/bin/env bash
# The real program with the real screen reader, as a blind user meets it:
# Orca on its own X server, D-Bus session and accessibility bus, with
# openbox, speaking Turkish through speech-dispatcher and espeak-ng into
# libao's null driver. What Orca says is read from its debug file (its
# "SPEECH OUTPUT:" lines). The calculator starts before Orca, as when a
# user turns the screen reader on while working. A missing tool fails the
# test: it is not to pass unseen.
#
# Usage: Orca.sh <hesap-makinesi> <hm_key_table>
set -uo pipefail
program=$1
key_table_tool=$2
here=$(dirname "$0")
. "$here/../support/lib.sh"

launcher=/usr/libexec/at-spi-bus-launcher
espeak_module=/usr/lib/speech-dispatcher-modules/sd_espeak-ng
# Orca's own Python, not whichever python3 comes first on PATH.
python=/usr/bin/python3
require Xvfb xdotool xclip dbus-daemon openbox speech-dispatcher /usr/bin/orca "$python" "$launcher" "$espeak_module"
make_work

fail() {
  echo "FAIL: $*"
  echo "--- the last things Orca said:"
  speech | tail -n 30
  [ -s "$work/app.log" ] && { echo "--- program output:"; cat "$work/app.log"; }
  [ -s "$work/orca.out" ] && { echo "--- Orca's output:"; tail -n 20 "$work/orca.out"; }
  exit 1
}

# A home of its own: Orca's settings, libao's driver, the runtime folder
# for the speech server's socket.
export HOME=$work/home XDG_RUNTIME_DIR=$work/run
export XDG_CONFIG_HOME=$HOME/.config XDG_DATA_HOME=$HOME/.local/share XDG_CACHE_HOME=$HOME/.cache
mkdir -p "$HOME" "$XDG_RUNTIME_DIR" "$work/speechd/modules" "$work/speechd-log"
chmod 700 "$XDG_RUNTIME_DIR"
# Headless there is no sound server; with its usual output the speech
# server stops answering and Orca hangs.
echo default_driver=null >"$HOME/.libao"
cat >"$work/speechd/speechd.conf" <<EOF
AudioOutputMethod "libao"
AddModule "espeak-ng" "sd_espeak-ng" "espeak-ng.conf"
DefaultModule espeak-ng
DefaultLanguage "tr"
LogDir "$work/speechd-log"
EOF
[ -f /etc/speech-dispatcher/modules/espeak-ng.conf ] &&
  cp /etc/speech-dispatcher/modules/espeak-ng.conf "$work/speechd/modules/"
unset WAYLAND_DISPLAY QT_QPA_PLATFORM QT_LINUX_ACCESSIBILITY_ALWAYS_ON SPEECHD_ADDRESS AT_SPI_BUS_ADDRESS
export LANG=tr_TR.UTF-8 LC_ALL=tr_TR.UTF-8 LANGUAGE=tr

# Waits up to $2 tenths of a second for the file $1 to be there and not empty.
wait_for_file() {
  for _ in $(seq "$2"); do
    [ -s "$1" ] && return 0
    sleep 0.1
  done
  return 1
}

read_key_table "$key_table_tool" || fail "no key table from $key_table_tool"
start_xvfb -screen 0 1024x768x24 || fail "Xvfb did not start: $(cat "$work/xvfb.log")"
dbus-daemon --session --nofork --address="unix:path=$work/session-bus" --print-address=3 \
  3>"$work/bus-address" >"$work/dbus.log" 2>&1 &
track $!
bus=$(first_line "$work/bus-address" $! 200) || fail "the D-Bus session did not start: $(cat "$work/dbus.log")"
export DBUS_SESSION_BUS_ADDRESS=$bus
"$launcher" --launch-immediately >"$work/at-spi.log" 2>&1 &
track $!
openbox --sm-disable >"$work/openbox.log" 2>&1 &
track $!
speech-dispatcher --run-single --timeout 0 --config-dir "$work/speechd" \
  --socket-path "$XDG_RUNTIME_DIR/speechd.sock" >"$work/speechd.log" 2>&1 &
track $!
export SPEECHD_ADDRESS=unix_socket:$XDG_RUNTIME_DIR/speechd.sock
wait_for_file "$XDG_RUNTIME_DIR/speechd.sock" 50 || [ -S "$XDG_RUNTIME_DIR/speechd.sock" ] ||
  fail "speech-dispatcher did not start: $(cat "$work/speechd.log")"

"$program" >"$work/app.log" 2>&1 &
app_pid=$!
track $app_pid
x_window_named Form1 "$app_pid" 200 >/dev/null || fail "no window named Form1 appeared"

# An utterance without its closing blanks and full stop, which Orca
# releases do not all write alike ("Form1 çerçeve." in 43, "Form1 çerçeve"
# in 48).
plain() {
  sed 's/[[:space:].]*$//'
}
# What Orca has said, one utterance a line.
speech() {
  sed -n "s/^[0-9:.]* - SPEECH OUTPUT: '\(.*\)' *{.*}\$/\1/p" "$work/orca.log" 2>/dev/null | plain
}
# Utterances before this line number have been checked.
heard=0
# Waits up to $2 seconds (default 10, for a busy machine) for Orca to say
# exactly $1 after what was checked so far; what follows it is checked
# next. Returns 1 if it was not said.
# $3, when given, is another text that counts as $1.
hear() {
  local text other deadline line
  text=$(plain <<<"$1")
  other=$(plain <<<"${3:-$1}")
  deadline=$(($(date +%s%N) + ${2:-10} * 1000000000))
  while :; do
    line=$(speech | tail -n +"$((heard + 1))" | grep -nFx -m1 -e "$text" -e "$other" | cut -d: -f1)
    if [ -n "$line" ]; then
      heard=$((heard + line))
      return 0
    fi
    [ "$(date +%s%N)" -lt "$deadline" ] || return 1
    sleep 0.05
  done
}
# As hear, with what is being checked ($2) in the failure or the "ok"; $3,
# when given, is another release's words for $1.
expect() {
  hear "$1" 10 "${3:-$1}" || fail "Orca did not say \"$1\" ($2)"
  echo "ok: $2: \"$1\""
}
# Waits until Orca has said nothing new for 0.3 s.
settle() {
  local before after
  before=$(speech | wc -l)
  while sleep 0.3; do
    after=$(speech | wc -l)
    [ "$after" -ne "$before" ] || return 0
    before=$after
  done
}
# A key's result: Orca 43 speaks the notification Qt 6.4 shows ("bildirim
# 5."), Orca 48 the announcement of Qt 6.8 ("5").
announced() {
  expect "bildirim $1." "$2" "$1"
}
# Every utterance from now on starts unchecked.
skip_heard() {
  heard=$(speech | wc -l)
}
press() {
  xdotool key --delay 120 "$@"
}
# Moves the focus from control $1 to control $2 (Edit1, Button<N>) with as
# many Tabs as the key table says, or back with Shift+Tabs when $3 is back.
tabs() {
  local count keys=()
  if [ "${3:-}" = back ]; then count=$(tabs_from "$2" "$1"); else count=$(tabs_from "$1" "$2"); fi ||
    fail "the key table has no $1 or no $2"
  for _ in $(seq "$count"); do keys+=("$([ "${3:-}" = back ] && echo shift+Tab || echo Tab)"); done
  press "${keys[@]}"
}

"$python" "$here/RunOrca.py" --debug-file="$work/orca.log" >"$work/orca.out" 2>&1 &
orca_pid=$!
track $orca_pid KILL
hear "Ekran okuyucusu açık." 20 || fail "Orca did not start"

# Started before Orca, the window is still there for it, and as a frame.
expect "Form1 çerçeve." "the window, started before Orca"
expect "Gösterge metin." "the display has the focus"
xdotool keydown Insert key KP_Enter keyup Insert
expect "Form1" "Orca's read-the-title command"

# Round the whole tab order, back to the display: every symbol key says
# what it does after its caption. One Tab at a time, each once Orca has
# spoken the control before, so a busy machine drops none.
skip_heard
from=$heard
controls_said() {
  speech | grep -cE "( düğme|^Gösterge metin)\$"
}
said=$(controls_said)
for _ in $(seq "$(control_count)"); do
  press Tab
  for _ in $(seq 100); do
    [ "$(controls_said)" -gt "$said" ] && break
    sleep 0.05
  done
  now=$(controls_said)
  [ "$now" -gt "$said" ] || fail "Orca said nothing after a Tab"
  said=$now
  # The description follows the caption; a Tab before it comes silences it
  # (seen with Orca 48).
  settle
done
hear "Gösterge metin." || fail "Tab did not come round to the display"
keys=$(speech | sed -n "$((from + 1)),${heard}p")
for pair in ",|ondalık ayırıcı" "+|artı" "-|eksi" "x|çarpı" "/|bölü" "=|eşittir" "^|üs al" \
  "+/-|işaret değiştir" "%|bölümden kalan" "sin|sinüs" "cos|kosinüs" "tan|tanjant" "cot|kotanjant"; do
  caption=${pair%%|*} description=${pair#*|}
  grep -A1 -Fx -- "$caption düğme" <<<"$keys" | grep -qFx -- "$description" && continue
  # Orca 48 leaves out a description it finds too like the name, and says
  # so in its log ("sin", "sinüs": 0.75 of a 0.7 threshold).
  grep -aF "Similarity between '$caption', '$description': " "$work/orca.log" |
    sed -n 's/.*: \([0-9.]*\) (threshold: \([0-9.]*\)).*/\1 \2/p' | awk '$1 > $2 { found = 1 } END { exit !found }' &&
    { echo "ok: Orca itself leaves out \"$description\" as too like \"$caption\""; continue; }
  fail "key \"$caption\" did not say \"$description\" after its caption"
done
echo "ok: the symbol keys say what they do"

# The display read whole, "12" and not "1"; typing is echoed by Orca
# alone, with no announcement of the display.
skip_heard
typed_from=$heard
xdotool type --delay 120 12
expect "2 " "typing is echoed"
press shift+Tab Tab
expect "Gösterge metin." "back to the display"
expect "12 seçilmiş." "the display read whole"
speech | tail -n +"$((typed_from + 1))" | grep -q "^bildirim" && fail "typing into the display was announced"

# "2" "+" "3" "=" with Space, as a user without a mouse presses keys; the
# result is heard.
press ctrl+a BackSpace
tabs Edit1 Button8
expect "2 düğme." "Tab to 2"
press space
announced "2" "the display after \"2\""
tabs Button8 Button13
expect "+ düğme." "Tab to +"
press space
tabs Button13 Button7 back
expect "3 düğme." "Shift+Tab to 3"
press space
announced "3" "the display after \"3\""
tabs Button7 Button26
expect "= düğme." "Tab to ="
press space
announced "5" "the result after \"2\" \"+\" \"3\" \"=\""

# An error box: its message is heard, and once it is closed the keyboard is
# back on "=", so the next Tab says the key after it.
tabs Button26 Button25 back
press space
tabs Button25 Button26
expect "= düğme." "\"Temizle\" and back to ="
press space
expect "'' is not a valid floating point value." "the error box"
expect "OK düğme." "the box's button"
press Return
expect "= düğme." "the focus back on = after the box"
press Tab
expect "% düğme." "the next Tab after the box"

# A 100,000-digit display: focusing it costs Orca no more than a short
# one, so the next key is spoken within two seconds.
head -c 100000 /dev/zero | tr '\0' 7 >"$work/digits"
# -quiet keeps xclip in the foreground, so it can be tracked and ended.
xclip -quiet -selection clipboard -i "$work/digits" >/dev/null 2>&1 &
track $!
tabs Button27 Edit1
expect "Gösterge metin." "Tab round to the display"
press ctrl+v
# Orca says nothing of a paste; the display is read below.
sleep 1
press Tab
expect "9 düğme." "Tab from the long display"
press shift+Tab
expect "Gösterge metin." "the long display focused"
# All of it: Orca 43 counts a run of one digit, Orca 48 says every one.
expect " 100000 7 karakter seçilmiş." "the long display read whole" "$(cat "$work/digits") seçilmiş"
started=$(date +%s%N)
press Tab
hear "9 düğme." 10 || fail "the key after the long display was not spoken within 10 s"
took=$((($(date +%s%N) - started) / 1000000))
[ "$took" -le 2000 ] || fail "the key after the long display was spoken after $took ms"
echo "ok: the key after focusing a 100000-digit display was spoken after $took ms"

# Typed from the key "9": Escape presses "Temizle", the digits go to the
# display, "+" and Return press their keys, and the result is heard as a
# click's is.
skip_heard
press Escape
xdotool type --delay 120 2+3
press Return
announced "5" "the result of \"2+3\" typed and Return"

kill -0 "$app_pid" 2>/dev/null || fail "the program ended during the test"
kill -0 "$orca_pid" 2>/dev/null || fail "Orca ended during the test"
