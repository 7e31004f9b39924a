# Shared by the shell tests. Those that start the program beside an X server
# of their own call make_work before starting anything.

# The first of the tools that is not installed; returns 1 when all are.
missing_tool() {
  local tool
  for tool in "$@"; do
    command -v "$tool" >/dev/null || { echo "$tool"; return 0; }
  done
  return 1
}

# Exit 77 tells ctest the test was skipped.
need() {
  local tool
  if tool=$(missing_tool "$@"); then
    echo "SKIP: $tool is not installed (scripts/setup installs it)"
    exit 77
  fi
}

# As need, for a test that must run wherever the suite runs: a missing tool
# fails it.
require() {
  local tool
  if tool=$(missing_tool "$@"); then
    echo "FAIL: $tool is not installed (scripts/setup installs it)"
    exit 1
  fi
}

# A fresh folder in $work. On exit every process named to track is ended,
# the last started first, and the folder goes. `track PID KILL` ends one
# with SIGKILL, for a program that would hang on its way out once the
# others are gone.
tracked_pids=()
killed_pids=()
make_work() {
  work=$(mktemp -d)
  trap end_work EXIT
}
track() {
  if [ "${2:-}" = KILL ]; then
    killed_pids+=("$1")
  fi
  tracked_pids=("$1" "${tracked_pids[@]}")
}
end_work() {
  local pid all=() alive=()
  # Not the shell's word on each process it sees killed.
  exec 2>/dev/null
  for pid in "${killed_pids[@]}"; do
    kill -9 "$pid"
  done
  # Taken before any ends: what a tracked process started (the bus a bus
  # launcher runs, a speech server's synthesis module) is ended with it.
  for pid in "${tracked_pids[@]}"; do
    all+=("$pid" $(descendants "$pid"))
  done
  for pid in "${all[@]}"; do
    kill "$pid" 2>/dev/null
  done
  # Five seconds to go; whatever hangs on its way out is then killed.
  for _ in $(seq 50); do
    alive=()
    for pid in "${all[@]}"; do
      kill -0 "$pid" 2>/dev/null && alive+=("$pid")
    done
    [ ${#alive[@]} -eq 0 ] && break
    sleep 0.1
  done
  for pid in "${alive[@]}"; do
    kill -9 "$pid" 2>/dev/null
  done
  wait 2>/dev/null
  rm -rf "$work"
}
descendants() {
  local child
  for child in $(ps -o pid= --ppid "$1" 2>/dev/null); do
    echo "$child"
    descendants "$child"
  done
}

# Starts Xvfb, with any further options given, on a display number it picks
# itself, and exports DISPLAY for it. Returns 1 when no server has come up
# within twenty seconds or the server ended; its output is in
# $work/xvfb.log. Each server writes its number into a file of its own, and
# the number is read once its line is whole: a test that starts several
# servers never reads an earlier one's number, or a number half written.
# The server must not reset when its last client leaves: a test's own client
# (xdotool looking for the window) that comes and goes before the program
# connects would make the program's connection fail during the reset, and
# the program end or take Wayland instead.
xvfb_count=0
start_xvfb() {
  local file pid number
  xvfb_count=$((xvfb_count + 1))
  file=$work/display.$xvfb_count
  : >"$file"
  Xvfb -displayfd 3 -nolisten tcp -noreset "$@" 3>"$file" >"$work/xvfb.log" 2>&1 &
  pid=$!
  track $pid
  xvfb_pid=$pid
  for _ in $(seq 200); do
    # read fails until the line has its newline.
    if IFS= read -r number <"$file" && [[ $number =~ ^[0-9]+$ ]]; then
      export DISPLAY=":$number"
      return 0
    fi
    kill -0 "$pid" 2>/dev/null || return 1
    sleep 0.1
  done
  return 1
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

# Prints "X Y", where the client area of X window $1 lies on the screen.
window_origin() {
  xwininfo -id "$1" | awk '/Absolute upper-left X/ { x = $4 } /Absolute upper-left Y/ { y = $4 } END { print x, y }'
}

# Ends a test that starts the program with its log at $work/app.log: the
# reason, then what the program wrote. A test with more to show defines its
# own fail after sourcing this file.
fail() {
  echo "FAIL: $*"
  [ -s "$work/app.log" ] && { echo "--- program output:"; cat "$work/app.log"; }
  exit 1
}

# The window's controls from the program's own key table, for a test that
# finds a key by its place or its position in the tab order. What a key
# shows or does stays written in the test.
#   read_key_table HM_KEY_TABLE  loads it from the hm_key_table tool (the
#                                test's CMakeLists passes
#                                $<TARGET_FILE:hm_key_table>); 1 if it fails
#   control_centre NAME          "X Y": the middle of NAME (Edit1 or
#                                Button<N>) in pixels from GroupBox1's
#                                top-left corner, which is the window's
#   tab_position NAME            its place in the tab order, Edit1's 0
#   tabs_from FROM TO            how many Tabs take the focus from FROM to
#                                TO, going round past the last key; as many
#                                Shift+Tabs take it from TO back to FROM
#   control_count                the stops of the tab order: that many Tabs
#                                come back where they started
#   click_control NAME X Y       clicks the middle of NAME with xdotool, the
#                                window's client area being at X,Y on the
#                                screen; 1 if there is no NAME
# E.g. with the window's client area at $x,$y:
#   read_key_table "$key_table_tool" || fail "no key table"
#   click_control Button26 "$x" "$y" || fail "no Button26"
#   xdotool key --repeat "$(tabs_from Edit1 Button8)" Tab
key_table=
read_key_table() {
  key_table=$("$1") && [ -n "$key_table" ] || { echo "read_key_table: $1 printed no key table" >&2; return 1; }
}
# The line of control $1: NAME LEFT TOP WIDTH HEIGHT TAB.
key_table_row() {
  local row
  row=$(awk -v name="$1" '$1 == name' <<<"$key_table")
  [ -n "$row" ] || { echo "key table: no control $1" >&2; return 1; }
  echo "$row"
}
control_centre() {
  local row name left top width height
  row=$(key_table_row "$1") || return 1
  read -r name left top width height _ <<<"$row"
  echo "$((left + width / 2)) $((top + height / 2))"
}
tab_position() {
  local row
  row=$(key_table_row "$1") || return 1
  echo "${row##* }"
}
control_count() {
  wc -l <<<"$key_table"
}
tabs_from() {
  local from to
  from=$(tab_position "$1") && to=$(tab_position "$2") || return 1
  echo $(((to - from + $(control_count)) % $(control_count)))
}
click_control() {
  local centre cx cy
  centre=$(control_centre "$1") || return 1
  read -r cx cy <<<"$centre"
  xdotool mousemove $(($2 + cx)) $(($3 + cy)) click 1
}

clipboard() {
  xclip -o -selection clipboard 2>/dev/null
}
# read_display X Y: the display's text, copied with Ctrl+A Ctrl+C after a
# click into it, the window's client area being at X,Y.
read_display() {
  click_control Edit1 "$1" "$2" || fail "the key table has no Edit1"
  sleep 0.05
  xdotool key ctrl+a ctrl+c
  sleep 0.2
  clipboard
}
# expect_in EXPECTED COMMAND WHAT: runs COMMAND (display or clipboard) until
# it prints EXPECTED, for a few seconds on a busy machine; WHAT names the
# steps in the verdict.
expect_in() {
  local got
  for _ in $(seq 15); do
    got=$($2)
    [ "$got" = "$1" ] && break
    sleep 0.2
  done
  [ "$got" = "$1" ] || fail "after $3 the $2 shows '$got', expected '$1'"
  echo "ok: $3 -> $1"
}
