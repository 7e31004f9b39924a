#!/bin/sh
# The manual page renders with no warning from man or groff.
# Usage: ManPage.sh <page>
page=$1
if ! command -v man >/dev/null 2>&1; then
  echo "man is not installed; skipping"
  exit 77
fi
warnings=$(LC_ALL=C.UTF-8 MANROFFSEQ='' MANWIDTH=80 man --warnings -l "$page" 2>&1 >/dev/null)
status=$?
if [ $status -ne 0 ] || [ -n "$warnings" ]; then
  printf 'man --warnings -l %s (status %s):\n%s\n' "$page" "$status" "$warnings"
  exit 1
fi
