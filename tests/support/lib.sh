# Shared by the shell tests. Those that start the program beside an X server
# of their own call make_work before starting anything.

# Exit 77 tells ctest the test was skipped.
need() {
  local tool
  for tool in "$@"; do
    if ! command -v "$tool" >/dev/null; then
      echo "SKIP: $tool is not installed (scripts/setup installs it)"
      exit 77
    fi
  done
}

# A fresh folder in $work. On exit every process named to track is ended,
# the last started first, and the folder goes.
tracked_pids=()
make_work() {
  work=$(mktemp -d)
  trap end_work EXIT
}
track() {
  tracked_pids=("$1" "${tracked_pids[@]}")
}
end_work() {
  local pid
  for pid in "${tracked_pids[@]}"; do
    kill "$pid" 2>/dev/null
  done
  wait 2>/dev/null
  rm -rf "$work"
}

# Starts Xvfb, with any further options given, on a display number it picks
# itself, and exports DISPLAY for it. Returns 1 when no server has come up
# within ten seconds; its output is in $work/xvfb.log. The server must not
# reset when its last client leaves: a test's own client (xdotool looking for
# the window) that comes and goes before the program connects would make the
# program's connection fail during the reset, and the program end or take
# Wayland instead.
start_xvfb() {
  Xvfb -displayfd 3 -nolisten tcp -noreset "$@" 3>"$work/display" >"$work/xvfb.log" 2>&1 &
  track $!
  for _ in $(seq 100); do
    [ -s "$work/display" ] && break
    sleep 0.1
  done
  [ -s "$work/display" ] || return 1
  export DISPLAY=":$(head -n1 "$work/display")"
}

# Prints the id of the X window titled exactly $1 once it appears, asking
# every tenth of a second up to $3 times; returns 1 when none came or the
# process $2 ended first.
x_window_named() {
  local name=$1 pid=$2 tries=$3 window
  for _ in $(seq "$tries"); do
    window=$(xdotool search --name "^$name\$" 2>/dev/null | head -n1)
    [ -n "$window" ] && { echo "$window"; return 0; }
    kill -0 "$pid" 2>/dev/null || return 1
    sleep 0.1
  done
  return 1
}
