#!/usr/bin/env bash
# The suite in a real X window: dvq0 starts from its folder, opens 截面几何性质,
# 弯曲强度 and 压杆稳定, and quits through the exit screen; the programs it
# started keep running. Pictures of the menu, of started programs and of the
# exit screen are left in the test picture folder when xwd, xwdtopnm and
# pnmtopng are there (scripts/setup installs them); the test says so when it
# takes none.
# Every step waits for the state it needs, polling with a short interval up to
# a deadline that leaves room for a loaded machine.
# Usage: x_session_test.sh SUITE_DIR
set -uo pipefail
suite=$(realpath "$1")
pictures=${PLATFORM_TEST_PICTURES:-/tmp/platform_test_pictures}
mkdir -p "$pictures"
export QT_QPA_PLATFORM=xcb
unset WAYLAND_DISPLAY

fail() { echo "FAIL: $*"; status=1; }
status=0
started=()
begun=$SECONDS
step() { echo "$(( SECONDS - begun )) s: $*"; }

# The longest wait for one step, in seconds.
deadline=${X_SESSION_DEADLINE:-60}

await() {  # await COMMAND...: polls every 0.05 s until the command succeeds or the deadline passes
  local until=$(( SECONDS + deadline ))
  while (( SECONDS <= until )); do "$@" && return 0; sleep 0.05; done
  return 1
}

# A display of our own: the server picks a free number and reports it.
number_file=$(mktemp)
Xvfb -displayfd 1 -screen 0 1024x768x24 -nolisten tcp >"$number_file" 2>/dev/null &
xvfb=$!
has_number() { [ -s "$number_file" ]; }
await has_number
number=$(tr -dc 0-9 <"$number_file")
rm -f "$number_file"
[ -n "$number" ] || { kill "$xvfb" 2>/dev/null; echo "no X server could be started"; exit 1; }
export DISPLAY=":$number"
display=$DISPLAY
cleanup() {
  for pid in "${started[@]}"; do kill "$pid" 2>/dev/null; done
  [ -n "${launcher:-}" ] && kill "$launcher" 2>/dev/null
  kill "$xvfb" 2>/dev/null
  wait 2>/dev/null
}
trap cleanup EXIT

if command -v xwd >/dev/null && command -v xwdtopnm >/dev/null && command -v pnmtopng >/dev/null; then
  shot() { xwd -root -silent | xwdtopnm 2>/dev/null | pnmtopng >"$pictures/$1" 2>/dev/null || fail "no picture $1"; }
  # A window is painted a moment after it is mapped: a picture waits that moment.
  settle() { sleep 0.5; }
else
  echo "NOTE: no pictures taken: xwd, xwdtopnm or pnmtopng is missing (scripts/setup installs them)"
  shot() { :; }
  settle() { :; }
fi

# Processes of this display running a suite program, by program name. The
# executable is compared by the shell itself (-ef), one look per process.
pids_of() {
  local exe pid program=$suite/$1/$1
  for exe in /proc/[0-9]*/exe; do
    [ "$exe" -ef "$program" ] || continue
    pid=${exe#/proc/}; pid=${pid%/exe}
    tr '\0' '\n' < "/proc/$pid/environ" 2>/dev/null | grep -qx "DISPLAY=$display" && echo "$pid"
  done
}
has_program() { [ -n "$(pids_of "$1")" ]; }
has_window() { xdotool search --onlyvisible --pid "$1" >/dev/null 2>&1; }
# Whether the window under the pointer belongs to the process.
under_pointer() {
  local window
  window=$(xdotool getmouselocation --shell 2>/dev/null | sed -n 's/^WINDOW=//p')
  [ -n "$window" ] && [ "$(xdotool getwindowpid "$window" 2>/dev/null)" = "$1" ]
}
# The menu raised and under the pointer at (x, y); raised again on each look,
# since a program's window may come up over it meanwhile.
raised_under_pointer() {
  local w
  for w in $(xdotool search --onlyvisible --pid "$launcher" 2>/dev/null); do xdotool windowraise "$w"; done
  xdotool mousemove "$1" "$2"
  under_pointer "$launcher"
}
point_at_menu() { await raised_under_pointer "$1" "$2"; }
# Microseconds since the epoch.
now_us() { local t=$EPOCHREALTIME; echo "${t/[.,]/}"; }
click_menu() {
  point_at_menu "$1" "$2" || fail "the menu is not under the pointer at $1, $2"
  clicked_at=$(now_us)
  xdotool click 1
}

# A stand-in sound player first on the path: it notes what it was asked to
# play and plays for longer than the exit screen lasts.
player_dir=$(mktemp -d)
cat >"$player_dir/aplay" <<PLAYER
#!/bin/sh
echo \$\$ >"$player_dir/pid"
echo "\$@" >"$player_dir/played.tmp"
mv "$player_dir/played.tmp" "$player_dir/played"
exec sleep 30
PLAYER
chmod +x "$player_dir/aplay"

(cd "$suite/dvq0" && PATH="$player_dir:$PATH" exec ./dvq0) &
launcher=$!
await has_window "$launcher" || fail "the menu shows no window"
menu_windows=$(xdotool search --onlyvisible --pid "$launcher" 2>/dev/null | sort)
step "menu shown"
settle
shot dvq0_x_start.png

# The buttons' centres on the 1024 x 768 screen (twips / 15).
click_menu 157 270      # 截面几何性质
await has_program dvq1 || fail "截面几何性质 started nothing"
dvq1=$(pids_of dvq1)
[ -n "$dvq1" ] && started+=($dvq1)
[ -n "$dvq1" ] && { await has_window "$dvq1" || fail "dvq1 shows no window"; }
[ -n "$dvq1" ] && [ "$(readlink /proc/$dvq1/cwd)" != "$suite/dvq1" ] && fail "dvq1 runs in $(readlink /proc/$dvq1/cwd)"
step "dvq1 shown"
settle
shot dvq0_x_dvq1.png

click_menu 394 270      # 弯曲强度
await has_program dvq2 || fail "弯曲强度 started nothing"
dvq2=$(pids_of dvq2)
[ -n "$dvq2" ] && started+=($dvq2)
[ -n "$dvq2" ] && { await has_window "$dvq2" || fail "dvq2 shows no window"; }
[ -n "$dvq2" ] && [ "$(readlink /proc/$dvq2/cwd)" != "$suite/dvq2" ] && fail "dvq2 runs in $(readlink /proc/$dvq2/cwd)"
step "dvq2 shown"
settle
shot dvq0_x_dvq2.png

click_menu 630 510      # 压杆稳定
await has_program dvq11 || fail "压杆稳定 started nothing"
dvq11=$(pids_of dvq11)
[ -n "$dvq11" ] && started+=($dvq11)
[ -n "$dvq11" ] && { await has_window "$dvq11" || fail "dvq11 shows no window"; }
[ -n "$dvq11" ] && [ "$(readlink /proc/$dvq11/cwd)" != "$suite/dvq11" ] && fail "dvq11 runs in $(readlink /proc/$dvq11/cwd)"
step "dvq11 shown"

click_menu 512 623      # 退出
# The exit screen: a window of the launcher other than the menu's, and its sound.
exit_screen() {
  local windows
  windows=$(xdotool search --onlyvisible --pid "$launcher" 2>/dev/null | sort)
  [ -n "$(comm -13 <(echo "$menu_windows") <(echo "$windows"))" ] && [ -s "$player_dir/played" ]
}
await exit_screen || fail "no exit screen with its sound"
kill -0 "$launcher" 2>/dev/null || fail "the launcher ended before its exit screen's 8 s"
step "exit screen shown"
settle
shot dvq0_x_exit.png
launcher_ended() { ! kill -0 "$launcher" 2>/dev/null; }
if await launcher_ended; then
  # Timed from the click, which comes before the screen however long it
  # takes to show on a loaded machine.
  lasted_ms=$(( ($(now_us) - clicked_at) / 1000 ))
  wait "$launcher" 2>/dev/null
  launcher=
  step "launcher ended"
  (( lasted_ms >= 7000 )) || fail "the launcher ended ${lasted_ms} ms after 退出 was clicked, not 8 s"
else
  fail "the launcher is still running ${deadline} s after its exit screen showed"
fi
for pid in "${started[@]}"; do kill -0 "$pid" 2>/dev/null || fail "program $pid ended with the launcher"; done
# The sound was started without waiting and did not outlive the launcher.
grep -q -- "$suite/wav/turky.WAV" "$player_dir/played" 2>/dev/null || fail "the exit screen played nothing"
player=$(cat "$player_dir/pid" 2>/dev/null)
if [ -n "$player" ] && kill -0 "$player" 2>/dev/null; then
  fail "the sound player outlived the launcher"
  kill "$player" 2>/dev/null
fi
rm -rf "$player_dir"
[ "${#started[@]}" -eq 3 ] || fail "expected three started programs, found ${#started[@]}"
[ $status -eq 0 ] && echo "PASS: menu, three programs started in their folders, exit screen, launcher ended"
exit $status
