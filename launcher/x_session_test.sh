#!/usr/bin/env bash
# The suite in a real X window: dvq0 starts from its folder, opens 截面几何性质
# and 压杆稳定, and quits through the exit screen; the programs it started keep
# running. Pictures of the menu, of a started program and of the exit screen
# are left in the test picture folder.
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

# A display of our own: the server picks a free number and reports it.
number_file=$(mktemp)
Xvfb -displayfd 1 -screen 0 1024x768x24 -nolisten tcp >"$number_file" 2>/dev/null &
xvfb=$!
for _ in $(seq 200); do [ -s "$number_file" ] && break; sleep 0.05; done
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

shot() { xwd -root -silent | xwdtopnm 2>/dev/null | pnmtopng > "$pictures/$1" 2>/dev/null; }
# Processes of this display running a suite program, by program name.
pids_of() {
  local exe pid
  for exe in /proc/[0-9]*/exe; do
    pid=${exe#/proc/}; pid=${pid%/exe}
    [ "$(readlink "$exe" 2>/dev/null)" = "$suite/$1/$1" ] || continue
    tr '\0' '\n' < "/proc/$pid/environ" 2>/dev/null | grep -qx "DISPLAY=$display" && echo "$pid"
  done
}
await() {  # await SECONDS COMMAND...
  local t=$(( $1 * 20 )); shift
  for _ in $(seq "$t"); do "$@" && return 0; sleep 0.05; done
  return 1
}
has_program() { [ -n "$(pids_of "$1")" ]; }
has_window() { xdotool search --onlyvisible --pid "$1" >/dev/null 2>&1; }
raise_menu() { for w in $(xdotool search --onlyvisible --pid "$launcher" 2>/dev/null); do xdotool windowraise "$w"; done; sleep 0.3; }
click() { xdotool mousemove "$1" "$2" click 1; }

# A stand-in sound player first on the path: it notes what it was asked to
# play and plays for longer than the exit screen lasts.
player_dir=$(mktemp -d)
cat >"$player_dir/aplay" <<PLAYER
#!/bin/sh
echo "\$@" >"$player_dir/played"
echo \$\$ >"$player_dir/pid"
exec sleep 30
PLAYER
chmod +x "$player_dir/aplay"

(cd "$suite/dvq0" && PATH="$player_dir:$PATH" exec ./dvq0) &
launcher=$!
await 10 has_window "$launcher" || fail "the menu shows no window"
sleep 1
shot dvq0_x_start.png

# The buttons' centres on the 1024 x 768 screen (twips / 15).
click 157 270      # 截面几何性质
await 10 has_program dvq1 || fail "截面几何性质 started nothing"
dvq1=$(pids_of dvq1)
[ -n "$dvq1" ] && started+=($dvq1)
[ -n "$dvq1" ] && { await 10 has_window "$dvq1" || fail "dvq1 shows no window"; }
[ -n "$dvq1" ] && [ "$(readlink /proc/$dvq1/cwd)" != "$suite/dvq1" ] && fail "dvq1 runs in $(readlink /proc/$dvq1/cwd)"
sleep 1
shot dvq0_x_dvq1.png

raise_menu
click 630 510      # 压杆稳定
await 10 has_program dvq11 || fail "压杆稳定 started nothing"
dvq11=$(pids_of dvq11)
[ -n "$dvq11" ] && started+=($dvq11)
[ -n "$dvq11" ] && [ "$(readlink /proc/$dvq11/cwd)" != "$suite/dvq11" ] && fail "dvq11 runs in $(readlink /proc/$dvq11/cwd)"

raise_menu
click 512 623      # 退出
sleep 1.5
shot dvq0_x_exit.png
kill -0 "$launcher" 2>/dev/null || fail "the launcher ended before its exit screen's 8 s"
launcher_ended() { ! kill -0 "$launcher" 2>/dev/null; }
if await 12 launcher_ended; then
  wait "$launcher" 2>/dev/null
  launcher=
else
  fail "the launcher is still running 12 s after quitting"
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
[ "${#started[@]}" -eq 2 ] || fail "expected two started programs, found ${#started[@]}"
[ $status -eq 0 ] && echo "PASS: menu, two programs started in their folders, exit screen, launcher ended"
exit $status
