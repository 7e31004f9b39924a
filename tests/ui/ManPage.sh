#!/bin/sh
# The manual page renders with no warning from man or groff. Given the
# English page as well, a translation must name the same options.
# Usage: ManPage.sh <page> [<English page>]
page=$1
english=$2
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
# Options as the source writes them, "\-platform" or "\-\-help", after a
# space or a quote (so not "80\-bit").
options() {
  grep -o '\(^\|[ "]\)\\-\(\\-\)\?[a-z]\+' "$1" | sed 's/^[ "]//' | sort -u
}
if [ -n "$english" ]; then
  listed=$(mktemp)
  options "$english" >"$listed"
  difference=$(options "$page" | diff "$listed" -)
  rm -f "$listed"
  if [ -n "$difference" ]; then
    printf 'the options of %s (<) and %s (>) differ:\n%s\n' "$english" "$page" "$difference"
    exit 1
  fi
fi
