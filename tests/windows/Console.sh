#!/usr/bin/env bash
# "hesap-makinesi --help" typed in cmd, as a user types it, in a console
# that wine shows on a terminal of the test's own: the help comes in
# Turkish, every letter right (a console takes UTF-16; UTF-8 bytes would
# show as "KullanÄ±m"), and all of it before cmd runs the next command,
# since cmd finds the console companion hesap-makinesi.com first and waits
# for it.
#
# Usage: Console.sh FOLDER WINE-RUN...   (FOLDER holds hesap-makinesi.com
# and hesap-makinesi.exe)
set -uo pipefail
folder=$1
shift
wine=("$@")
. "$(dirname "$0")/../support/lib.sh"
require script
make_work

export LANG=tr_TR.UTF-8 LC_ALL=tr_TR.UTF-8
unset LANGUAGE LC_MESSAGES
out=$work/console.txt
: >"$out"
# The lines the console showed, without its escape sequences and CRs.
shown() {
  sed 's/\x1b\][^\x07]*\x07//g; s/\x1b\[[0-9;?]*[A-Za-z]//g' "$out" | tr -d '\r'
}
# The next command is typed at once, before the first has ended; "exit" once
# its output is there.
{
  sleep 2
  printf 'hesap-makinesi --help\recho SONRA\r'
  for ((i = 0; i < 120; i++)); do
    shown | grep -qx SONRA && break
    sleep 0.5
  done
  printf 'exit\r'
  sleep 2
} | (cd "$folder" && timeout 90 script -qec "$(printf '%q ' "${wine[@]}") cmd" /dev/null >"$out")

first=$(shown | grep -nxF 'Kullanım: hesap-makinesi [SEÇENEK]...' | head -n1 | cut -d: -f1)
last=$(shown | grep -nxF "değilse Windows'un görüntü dili belirler." | head -n1 | cut -d: -f1)
next=$(shown | grep -nx SONRA | head -n1 | cut -d: -f1)
[ -n "$first" ] && [ -n "$last" ] || fail "the console did not show the Turkish help: $(shown)"
[ -n "$next" ] || fail "cmd did not run the next command: $(shown)"
[ "$last" -lt "$next" ] || fail "the help came after the next command had run: $(shown)"
echo "ok: the help in Turkish, whole, before cmd's next command"
