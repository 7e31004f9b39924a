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
# the program end or take Wayland instead. xvfb_pid is the last server's
# process.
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
  number=$(first_line "$file" "$pid" 200) && [[ $number =~ ^[0-9]+$ ]] || return 1
  export DISPLAY=":$number"
}

# first_line FILE PID TRIES: prints the first line of FILE, which process
# PID writes, once the line is whole, asking every tenth of a second up to
# TRIES times; returns 1 when it did not come or PID ended first.
first_line() {
  local line
  for _ in $(seq "$3"); do
    # read fails until the line has its newline.
    if IFS= read -r line <"$1" 2>/dev/null; then
      echo "$line"
      return 0
    fi
    kill -0 "$2" 2>/dev/null || return 1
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

# Starts openbox, with the options given, on $DISPLAY, tracked, and waits
# until it manages the screen (it names its check window on the root
# window); its output is in $work/wm.log. Returns 1 when it ended or took
# longer than twenty seconds. openbox_pid is its process.
start_openbox() {
  local pid
  openbox "$@" >"$work/wm.log" 2>&1 &
  pid=$!
  track $pid
  openbox_pid=$pid
  for _ in $(seq 200); do
    xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && return 0
    kill -0 "$pid" 2>/dev/null || return 1
    sleep 0.1
  done
  return 1
}

# start_form1 WHERE TRIES COMMAND...: starts COMMAND, the program, with its
# output in $work/app.log, tracked as app_pid, and sets window to its X
# window titled exactly "Form1" once that is mapped, asking every tenth of
# a second up to TRIES times. Fails, naming WHERE (e.g. "under en_US.UTF-8",
# or nothing), when the program ended first or no such window was mapped.
start_form1() {
  local where=${1:+ $1} tries=$2
  shift 2
  "$@" >"$work/app.log" 2>&1 &
  app_pid=$!
  track $app_pid
  if ! window=$(x_window_named Form1 "$app_pid" "$tries"); then
    kill -0 "$app_pid" 2>/dev/null || fail "the program ended at start-up$where"
    fail "no window named Form1 appeared$where"
  fi
  for _ in $(seq "$tries"); do
    xwininfo -id "$window" 2>/dev/null | grep -q 'Map State: IsViewable' && return 0
    kill -0 "$app_pid" 2>/dev/null || fail "the program ended at start-up$where"
    sleep 0.1
  done
  fail "the window Form1 was never shown$where"
}

# box_shown: whether a box, a visible window titled "hesap-makinesi", shows
# within ten seconds; box_gone: whether none is left within ten seconds.
box_visible() {
  [ -n "$(xdotool search --onlyvisible --name '^hesap-makinesi$' 2>/dev/null)" ]
}
box_shown() {
  for _ in $(seq 100); do
    box_visible && return 0
    sleep 0.1
  done
  return 1
}
box_gone() {
  for _ in $(seq 100); do
    box_visible || return 0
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
#   click_control NAME X Y [OPTION... BUTTON]
#                                clicks the middle of NAME with xdotool, the
#                                window's client area being at X,Y on the
#                                screen, with xdotool click's options and
#                                button (1 when none); 1 if there is no NAME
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
  local x=$2 y=$3
  shift 3
  [ $# -gt 0 ] || set -- 1
  xdotool mousemove $((x + cx)) $((y + cy)) click "$@"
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

# run_steps STEP...: one case's steps, each "type TEXT", "key KEY...",
# "click KEY", "dblclick KEY" or "middleclick KEY", from an empty display
# with the focus in it (Escape presses "Temizle"). The test defines
# click KEY [xdotool click options and button]. Sets steps_done to the
# steps, for the verdict.
run_steps() {
  local step keys
  steps_done=
  xdotool key Escape
  for step in "$@"; do
    case $step in
    type\ *) xdotool type --delay 50 -- "${step#type }" ;;
    key\ *) read -r -a keys <<<"${step#key }" && xdotool key --delay 50 "${keys[@]}" ;;
    click\ *) click "${step#click }" ;;
    dblclick\ *) click "${step#dblclick }" --repeat 2 --delay 80 1 ;;
    middleclick\ *) click "${step#middleclick }" 2 ;;
    *) fail "no such step: $step" ;;
    esac
    sleep 0.05
    steps_done+="${steps_done:+, }$step"
  done
}
# case_ EXPECTED STEP...: the steps, then the display (the test's display
# function) is to show EXPECTED.
case_() {
  local expected=$1
  shift
  run_steps "$@"
  expect_in "$expected" display "$steps_done"
}
