#!/usr/bin/env bash
# The real program on an X display that takes the connection and never
# answers: one line on stderr naming the display, nothing on stdout, exit
# status 1, under en_US and in Turkish under tr_TR. The program bounds its
# own wait; the test waits as long as it takes. Without python3 it skips
# (exit 77).
#
# Usage: SilentDisplay.sh <hesap-makinesi>
set -uo pipefail
program=$1
. "$(dirname "$0")/../support/lib.sh"

need python3
make_work

# A listener on the TCP port of the first free display from :77 on, which
# accepts every connection and holds it; it writes the display's number
# once it listens.
python3 - "$work/display" <<'PYTHON' &
import socket, sys
for number in range(77, 200):
    listener = socket.socket()
    try:
        listener.bind(("127.0.0.1", 6000 + number))
    except OSError:
        listener.close()
        continue
    listener.listen(8)
    break
else:
    sys.exit("no free port for a display")
with open(sys.argv[1], "w") as out:
    out.write(f"{number}\n")
held = []
while True:
    held.append(listener.accept()[0])
PYTHON
track $!
number=$(first_line "$work/display" $! 100) || fail "the silent listener did not start"
display="127.0.0.1:$number"

# run LOCALE EXPECTED: the program's line must be EXPECTED exactly.
run() {
  local status out err
  env -u WAYLAND_DISPLAY -u WAYLAND_SOCKET -u QT_QPA_PLATFORM -u LANGUAGE LANG="$1" LC_ALL="$1" DISPLAY="$display" \
    "$program" >"$work/out" 2>"$work/err"
  status=$?
  out=$(cat "$work/out")
  err=$(cat "$work/err")
  [ "$status" = 1 ] || fail "$1: exit status $status, expected 1; stderr: $err"
  [ -z "$out" ] || fail "$1: expected nothing on stdout, got: $out"
  [ "$err" = "$2" ] || fail "$1: stderr is '$err', expected '$2'"
  echo "ok: $1: $err"
}
run en_US.UTF-8 "hesap-makinesi: cannot open the X display '$display': no answer within 5 seconds"
run tr_TR.UTF-8 "hesap-makinesi: '$display' X ekranı açılamıyor: 5 saniye içinde yanıt gelmedi"
exit 0
