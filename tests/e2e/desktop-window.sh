#!/usr/bin/env bash
# The game's window on a desktop: Xvfb with a window manager, keys pressed through the X server as a
# player presses them, the window's place read from the X server. F11 and Alt+Enter make it cover the
# screen and come back; a size the player gave it, and fullscreen left on at the end, are how the next
# start opens; the window's keys live in the saved game.
#   desktop-window.sh PROGRAM   (needs xvfb-run, evilwm, xdotool, xwininfo and xprop)
set -euo pipefail
game=$1
if [[ -z "${VR_UNDER_XVFB-}" ]]; then
  exec xvfb-run -a -s "-screen 0 1600x900x24 -nolisten tcp" env VR_UNDER_XVFB=1 bash "$0" "$@"
fi
scratch=$(mktemp -d)
trap 'kill $(jobs -p) 2>/dev/null || true; rm -rf "$scratch"' EXIT
fail() {
  echo "FAILED: $*" >&2
  echo "--- the game's output:" >&2
  cat "$scratch/output" >&2 || true
  exit 1
}
source "$(dirname "$0")/x-tools.sh"
wm_is_up() { xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q "window id"; }
window_is_shown() { window=$(xdotool search --onlyvisible --name '^Vontels Runner$' 2>/dev/null | head -1) && [[ -n "$window" ]]; }
geometry() { geometry_of "$window"; }
has_size() { [[ $(geometry) == "$1"+* ]]; }
covers_the_screen() { [[ $(geometry) == "1600x900+0+0" ]]; }

start() {
  env -u SDL_VIDEODRIVER ALSOFT_DRIVERS=null "$game" --data-dir "$scratch/data" "$@" >>"$scratch/output" 2>&1 &
  game_pid=$!
  wait_for window_is_shown || fail "no window after starting with: $*"
}
press() { xdotool windowfocus --sync "$window" key "$1"; }
# A logout or `kill` ends the game as closing its window does: it keeps where the window was.
stop() {
  kill -TERM "$game_pid"
  wait "$game_pid" || fail "the game ended with exit code $?"
}

evilwm -fn fixed >/dev/null 2>&1 &
wait_for wm_is_up || fail "the window manager did not start"

start
wait_for has_size 1280x720 || fail "the first window is $(geometry), not 1280x720"
# The player makes it smaller; fullscreen comes back to that size.
xdotool windowsize --sync "$window" 1000 640
wait_for has_size 1000x640 || fail "the window was not resized: $(geometry)"
for key in F11 alt+Return; do
  press "$key"
  wait_for covers_the_screen || fail "$key left the window at $(geometry)"
  press "$key"
  wait_for has_size 1000x640 || fail "$key again left the window at $(geometry)"
done
stop
grep -q '"key": "window.width"' "$scratch/data/settings.json" || fail "the saved game has no window.width"

start
wait_for has_size 1000x640 || fail "the restart opened at $(geometry), not at the size it was left at"
press F11
wait_for covers_the_screen || fail "F11 left the window at $(geometry)"
stop

start
wait_for covers_the_screen || fail "left fullscreen, the restart opened at $(geometry)"
press F11
wait_for has_size 1000x640 || fail "out of fullscreen the window is $(geometry), not the 1000x640 it had"
stop

start --size 900x500
wait_for has_size 900x500 || fail "--size 900x500 opened at $(geometry)"
stop
echo "F11 and Alt+Enter cover the 1600x900 screen and come back; restarts open as the window was left"
