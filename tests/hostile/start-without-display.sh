#!/usr/bin/env bash
# The program started where Qt has no display: with DISPLAY and
# WAYLAND_DISPLAY unset or empty it must say so in one stderr line and exit
# non-zero, not abort; with the offscreen platform named by QT_QPA_PLATFORM
# or -platform it must start as usual (still running after a second).
# Usage: start-without-display.sh PROGRAM
set -u
program=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"
ulimit -c unlimited 2>/dev/null
failed=0

fail() {
  echo "FAIL: $*"
  failed=1
}

expect_refusal() {
  local what=$1
  shift
  local status=0
  env "$@" "$program" >out 2>err || status=$?
  if [ "$status" -eq 0 ] || [ "$status" -ge 128 ]; then
    fail "$what: exit status $status, expected a plain non-zero exit"
  fi
  if [ "$(wc -l <err)" -ne 1 ]; then
    fail "$what: expected one line on stderr, got:"
    cat err
  fi
  if [ -s out ]; then
    fail "$what: wrote to stdout"
  fi
  if compgen -G 'core*' >/dev/null; then
    fail "$what: left a core dump"
    rm -f core*
  fi
}

# expect_start WHAT [ENV SETTINGS...] [-- PROGRAM ARGUMENTS...]
expect_start() {
  local what=$1
  shift
  local settings=() arguments=()
  while [ $# -gt 0 ] && [ "$1" != "--" ]; do
    settings+=("$1")
    shift
  done
  [ $# -gt 0 ] && shift
  arguments=("$@")
  env "${settings[@]}" "$program" "${arguments[@]}" >out 2>err &
  local pid=$!
  sleep 1
  if kill -0 "$pid" 2>/dev/null; then
    kill "$pid"
    wait "$pid" 2>/dev/null
  else
    wait "$pid"
    fail "$what: exited with status $? within a second:"
    cat err
  fi
}

expect_refusal "no display variables" -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM
expect_refusal "empty display variables" DISPLAY= WAYLAND_DISPLAY= QT_QPA_PLATFORM=
expect_start "QT_QPA_PLATFORM=offscreen" -u DISPLAY -u WAYLAND_DISPLAY QT_QPA_PLATFORM=offscreen
expect_start "-platform offscreen" -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM -- -platform offscreen

[ "$failed" -eq 0 ] && echo "start-up without a display: all cases passed"
exit "$failed"
