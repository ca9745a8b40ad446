#!/usr/bin/env bash
# Fullscreen as the X server has it: Xvfb at 1280x800, at first with no window manager at all (nobody
# grants fullscreen: the game covers the display itself), then with one that starts late (while the
# game is fullscreen) and answers as it likes. At every step the screen the game lays out (the
# automation's `window`) is the size of the window the X server has, from the first frame on: no frame
# drawn for a size the window does not have.
#   desktop-fullscreen.sh PROGRAM   (needs xvfb-run, evilwm, xdotool, xwininfo and xprop)
set -euo pipefail
game=$1
if [[ -z "${VR_UNDER_XVFB-}" ]]; then
  exec xvfb-run -a -s "-screen 0 1280x800x24 -nolisten tcp" env VR_UNDER_XVFB=1 bash "$0" "$@"
fi
scratch=$(mktemp -d)
game_pid=
wm_pid=
cleanup() {
  [[ -n "$game_pid" ]] && kill "$game_pid" 2>/dev/null || true
  [[ -n "$wm_pid" ]] && kill "$wm_pid" 2>/dev/null || true
  rm -rf "$scratch"
}
trap cleanup EXIT
fail() {
  echo "FAILED: $*" >&2
  echo "--- the game's answers:" >&2
  cat "$scratch/answers" >&2 || true
  echo "--- its log:" >&2
  cat "$scratch/log" >&2 || true
  exit 1
}
source "$(dirname "$0")/x-tools.sh"

# The game reads its commands from a pipe this script keeps open, and answers one line each.
start() {
  rm -f "$scratch/commands"
  mkfifo "$scratch/commands"
  : >"$scratch/answers"
  env -u SDL_VIDEODRIVER ALSOFT_DRIVERS=null "$game" --data-dir "$scratch/data" --script "$scratch/commands" "$@" \
    >"$scratch/answers" 2>>"$scratch/log" &
  game_pid=$!
  exec 3>"$scratch/commands"
  answered=0
}
# Sends a command and waits for its answer (the last line of the answers then).
ask() {
  echo "$1" >&3
  answered=$((answered + 1))
  wait_for answered_all || fail "no answer to: $1"
}
answered_all() { [[ $(wc -l <"$scratch/answers") -ge $answered ]]; }
stop() {
  echo quit >&3
  exec 3>&-
  wait "$game_pid" || fail "the game ended with exit code $?"
  game_pid=
}

window_id() { xdotool search --name '^Vontels Runner$' 2>/dev/null | head -1; }
geometry() { geometry_of "$(window_id)"; }
# The size the game lays its screen out for, WIDTHxHEIGHT.
screen() {
  ask window
  tail -1 "$scratch/answers" | sed -n 's/.*"screen":\[\([0-9]*\),\([0-9]*\)\].*/\1x\2/p'
}
# The game draws for the window it has: `expected` (WIDTHxHEIGHT+X+Y, or "any") as the X server has it.
# A window manager answers in its own time: the frames go on until both agree, or a few seconds pass.
draws_for() {
  local expected=$1 what=$2 drawn
  for _ in $(seq 20); do
    ask "frames 10"
    drawn=$(screen)
    if [[ "$drawn" == "$(geometry | cut -d+ -f1)" && ( "$expected" == any || $(geometry) == "$expected" ) ]]; then
      return 0
    fi
  done
  fail "$what: the game lays out ${drawn}, the window is $(geometry)${expected:+ (expected: $expected)}"
}

start
wait_for window_id >/dev/null || fail "no window"
draws_for 1280x720+0+40 "a first window"
ask "window fullscreen on"
draws_for 1280x800+0+0 "fullscreen with no window manager"
ask "window fullscreen off"
draws_for 1280x720+0+40 "back in a window"
# The settings' switch (a phone's browser has no F11) does what F11 does, once the main menu is up.
pressed() { ask "press $1"; tail -1 "$scratch/answers" | grep -q '"ok":true'; }
for _ in $(seq 30); do
  ask "frames 10"
  pressed Dashboard/settingsButton && break
done
ask "frames 2"
pressed Popups/settingsPopup/Panel/fullscreenToggle || fail "no fullscreen switch in the settings"
draws_for 1280x800+0+0 "fullscreen by the settings' switch"
pressed Popups/settingsPopup/Panel/fullscreenToggle || fail "the fullscreen switch did not press again"
draws_for 1280x720+0+40 "back in a window by the settings' switch"
ask "window fullscreen on"
stop

# Started again fullscreen: its very first layout (before a frame) is the display's.
start
wait_for window_id >/dev/null || fail "no window after the restart"
first=$(screen)
[[ "$first" == 1280x800 && $(geometry) == 1280x800+0+0 ]] || fail "the restart lays out $first in a window of $(geometry)"
draws_for 1280x800+0+0 "started fullscreen"

# A window manager that comes late takes the window over and answers F11 in its own time.
evilwm -fn fixed >/dev/null 2>&1 &
wm_pid=$!
wait_for eval 'xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q "window id"' || fail "the window manager did not start"
draws_for any "a window manager taking the window over"
# The game hears F11 when it runs its next frames.
for step in "out of" "back in" "out of"; do
  xdotool windowfocus --sync "$(window_id)" key F11
  draws_for any "F11 $step fullscreen under the window manager"
done
[[ $(geometry) == 1280x720+* ]] || fail "F11 three times left the window at $(geometry)"
# A size the player gives the window after its first frame.
xdotool windowsize --sync "$(window_id)" 900 560
draws_for any "a window made smaller by the player"
[[ $(geometry) == 900x560+* ]] || fail "the window is $(geometry), not 900x560"
stop
echo "Fullscreen covers the 1280x800 screen with and without a window manager; every layout is the window's size"
