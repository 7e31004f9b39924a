#!/usr/bin/env bash
# Usage: same-trace.sh REFERENCE PROGRAM [ARGS...]
# Runs the trace program (under a cross build's emulator, named in PROGRAM)
# and fails at the first line where it differs from REFERENCE, the host's.
set -euo pipefail
reference=$1
shift
[ -f "$reference" ] || { echo "FAIL: no host trace $reference (scripts/cross writes it)" >&2; exit 1; }
trace=$(mktemp)
trap 'rm -f "$trace"' EXIT
"$@" >"$trace"
if ! cmp -s "$reference" "$trace"; then
  line=$(cmp "$reference" "$trace" | sed -n 's/.* line \([0-9]*\).*/\1/p' || true)
  echo "FAIL: the trace differs from the host's from step ${line:-?} on (line: step -> display | errors | information)" >&2
  diff <(sed -n "${line:-1},+2p" "$reference") <(sed -n "${line:-1},+2p" "$trace") >&2 || true
  exit 1
fi
echo "same as the host's: $(wc -l <"$trace") steps"
