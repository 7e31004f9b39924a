#!/usr/bin/env bash
# The window's decimal mark from Windows' regional settings, on the real
# windows platform under wine, in an X server and a wine prefix of its own:
# sDecimal set before each start (";" gives "2;5", "." "2.5", a two-letter
# symbol '.'), then changed while the window runs.
#   DecimalMark.sh TEST PREFIX WINE-RUN BUILD-PREFIX DLLFOLDER... -- 
# TEST is DecimalMarkTest's program, PREFIX the wine prefix to make anew,
# the rest the build's CMAKE_CROSSCOMPILING_EMULATOR, whose prefix is
# replaced.
set -euo pipefail
source "$(dirname "$0")/../support/lib.sh"
test=$1 prefix=$2 wine_run=$3
shift 4
need Xvfb
make_work
start_xvfb -screen 0 1024x768x24 || fail "Xvfb did not start: $(cat "$work/xvfb.log")"
rm -rf "$prefix"
wine() { "$wine_run" "$prefix" "$@"; }
# The prefix's wineserver goes with the test.
stop_wine() {
  WINEPREFIX=$prefix "$(command -v wineserver || echo /usr/lib/wine/wineserver64)" -k 2>/dev/null || true
  end_work
}
trap stop_wine EXIT

for case in ";|2;5" ".|2.5" "ab|2.5"; do
  symbol=${case%%|*} expected=${case#*|}
  wine "$@" reg add 'HKCU\Control Panel\International' /v sDecimal /d "$symbol" /f >/dev/null 2>&1 ||
    fail "reg add sDecimal=$symbol failed"
  HM_EXPECTED_DISPLAY=$expected wine "$@" "$test" atStartUp ||
    fail "sDecimal '$symbol' before the start: the window did not show $expected"
done
wine "$@" "$test" changedHere changedByAnotherProgram || fail "a change of sDecimal while the window runs"
