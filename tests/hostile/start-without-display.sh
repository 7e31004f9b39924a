#!/usr/bin/env bash
# The program started where its window cannot be opened: no display, an X
# display that is not there or turns it away, a missing Wayland socket, an
# unknown or broken platform plugin. Each time it must say what it could not
# open in one stderr line and exit with status 1, not abort. With the
# offscreen platform named by QT_QPA_PLATFORM or -platform it must start as
# usual (still running after a second).
# Usage: start-without-display.sh PROGRAM BROKEN_PLUGIN_FOLDER
set -u
program=$1
broken_plugins=$2
. "$(dirname "$0")/../support/lib.sh"

make_work
cd "$work"
ulimit -c unlimited 2>/dev/null
mkdir -m 700 runtime
failed=0

fail() {
  echo "FAIL: $*"
  failed=1
}

# Splits "ENV SETTINGS... [-- PROGRAM ARGUMENTS...]" into settings and
# arguments.
split_call() {
  settings=() arguments=()
  while [ $# -gt 0 ] && [ "$1" != "--" ]; do
    settings+=("$1")
    shift
  done
  [ $# -gt 0 ] && shift
  arguments=("$@")
}

# expect_refusal WHAT LINE [ENV SETTINGS...] [-- PROGRAM ARGUMENTS...]
expect_refusal() {
  local what=$1 line=$2
  shift 2
  split_call "$@"
  local status=0
  env "${settings[@]}" "$program" "${arguments[@]}" >out 2>err || status=$?
  if [ "$status" -ne 1 ]; then
    fail "$what: exit status $status, expected 1"
  fi
  if [ "$(wc -l <err)" -ne 1 ] || [ "$(cat err)" != "hesap-makinesi: $line" ]; then
    fail "$what: expected the one stderr line 'hesap-makinesi: $line', got:"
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
  split_call "$@"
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

# An X display number with no server behind it.
dead=149
while [ -e "/tmp/.X11-unix/X$dead" ]; do dead=$((dead + 1)); done

no_display="no display to open the window on (set DISPLAY or WAYLAND_DISPLAY, or pass -platform)"
# In English unless a case names a language.
plain=(-u DISPLAY -u WAYLAND_DISPLAY -u WAYLAND_SOCKET -u QT_QPA_PLATFORM -u QT_QPA_PLATFORM_PLUGIN_PATH
  -u LANGUAGE -u LC_MESSAGES -u LANG LC_ALL=C.UTF-8)

expect_refusal "no display variables" "$no_display" "${plain[@]}"
expect_refusal "empty display variables" "$no_display" "${plain[@]}" DISPLAY= WAYLAND_DISPLAY= QT_QPA_PLATFORM=
expect_refusal "X display not there" "cannot open the X display ':$dead'" "${plain[@]}" DISPLAY=":$dead"
expect_refusal "Wayland socket missing" "cannot open the Wayland display 'hm-missing'" \
  "${plain[@]}" XDG_RUNTIME_DIR="$work/runtime" WAYLAND_DISPLAY=hm-missing
expect_refusal "neither display opens" \
  "cannot open the X display ':$dead'; cannot open the Wayland display 'hm-missing'" \
  "${plain[@]}" XDG_RUNTIME_DIR="$work/runtime" DISPLAY=":$dead" WAYLAND_DISPLAY=hm-missing
expect_refusal "unknown -platform" "no platform plugin named 'hmnone'" "${plain[@]}" -- -platform hmnone
expect_refusal "unknown QT_QPA_PLATFORM" "no platform plugin named 'hmnone'" "${plain[@]}" QT_QPA_PLATFORM=hmnone
expect_refusal "-platform xcb, X display not there" "cannot open the X display ':$dead'" \
  "${plain[@]}" DISPLAY=":$dead" QT_QPA_PLATFORM=offscreen -- -platform xcb
# Found by name but no platform after all: Qt's fatal message becomes the line.
expect_refusal "broken plugin" "cannot start the platform 'hmbroken'" \
  "${plain[@]}" QT_QPA_PLATFORM=hmbroken QT_QPA_PLATFORM_PLUGIN_PATH="$broken_plugins"
expect_refusal "broken plugin, in Turkish" "'hmbroken' platformu başlatılamıyor" \
  "${plain[@]}" LC_ALL=tr_TR.UTF-8 QT_QPA_PLATFORM=hmbroken QT_QPA_PLATFORM_PLUGIN_PATH="$broken_plugins"

# An X server that wants a cookie the program does not have.
if command -v Xvfb >/dev/null && command -v xauth >/dev/null; then
  # The server takes every cookie in its file, whatever display it names.
  xauth -q -f server.auth add :0 . "$(od -An -N16 -tx1 /dev/urandom | tr -d ' \n')" 2>/dev/null
  : >client.auth
  if start_xvfb -auth "$work/server.auth"; then
    expect_refusal "X display turns the program away" \
      "cannot open the X display '$DISPLAY': Authorization required, but no authorization protocol specified" \
      "${plain[@]}" DISPLAY="$DISPLAY" XAUTHORITY="$work/client.auth"
  else
    fail "Xvfb did not start: $(cat xvfb.log)"
  fi
else
  echo "note: Xvfb or xauth missing, the refusing X display is not tried"
fi

expect_start "QT_QPA_PLATFORM=offscreen" "${plain[@]}" QT_QPA_PLATFORM=offscreen
expect_start "-platform offscreen" "${plain[@]}" -- -platform offscreen
expect_start "-platform offscreen beside a dead X display" "${plain[@]}" DISPLAY=":$dead" -- -platform offscreen

[ "$failed" -eq 0 ] && echo "start-up without a display: all cases passed"
exit "$failed"
