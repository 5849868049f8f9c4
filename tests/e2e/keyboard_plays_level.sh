#!/usr/bin/env bash
# The keyboard plays level 1 in a real window on a virtual display: W walks up while the up arrow
# fires up at the same time; the marine shoots the box in its way open and walks onto what fell
# out of it. The run is recorded, and the recording played back headless does the same.
# Waits are for things to happen (lines in the log), each with a generous limit; nothing is timed.
# Usage: keyboard_plays_level.sh SKARNOX_BINARY
# Always on a display of its own, so the keys it types never reach a desktop someone is using.
set -euo pipefail
bin=$1
if [ -z "${SKARNOX_ON_XVFB:-}" ]; then
  SKARNOX_ON_XVFB=1 exec xvfb-run -a -s "-screen 0 1024x768x24" "$0" "$@"
fi
unset SDL_VIDEODRIVER
export SDL_AUDIODRIVER=dummy

dir=$(mktemp -d)
pid=
cleanup() {
  if [ -n "$pid" ] && kill -0 "$pid" 2>/dev/null; then kill "$pid" 2>/dev/null || true; fi
  xdotool keyup w Up 2>/dev/null || true
  rm -rf "$dir"
}
trap cleanup EXIT

fail() { echo "FAIL: $*" >&2; [ -f "$dir/window.log" ] && tail -20 "$dir/window.log" >&2; exit 1; }

# Up to a minute for a line (an extended regular expression for the whole line) to show up in a log.
wait_for() {
  local file=$1 line=$2
  for _ in $(seq 600); do
    grep -qxE -- "$line" "$file" 2>/dev/null && return 0
    if [ -n "$pid" ] && ! kill -0 "$pid" 2>/dev/null; then fail "the game ended before '$line'"; fi
    sleep 0.1
  done
  fail "no '$line' in $file"
}

"$bin" --level 1 --seed 7 --profile "$dir/profile.db" --log "$dir/window.log" --record "$dir/keys.replay" \
  2>"$dir/stderr" &
pid=$!
wait_for "$dir/window.log" "DONE SHOWING TEXT"

window=$(xdotool search --sync --name '^Skarnox$' | head -1)
[ -n "$window" ] || fail "no Skarnox window"
xdotool mousemove --window "$window" 400 100
xdotool windowfocus --sync "$window"
xdotool keydown w
xdotool keydown Up
wait_for "$dir/window.log" "BROKEN BOX"
# The box is a VIP box: it drops ammunition for one of the guns 1 to 4.
ammo='INDEX BULLET: [1-4] '
wait_for "$dir/window.log" "$ammo"
xdotool keyup Up
xdotool keyup w
# Both fingers lifted and written down, then the game is stopped.
wait_for "$dir/window.log" "onEnded"
for _ in $(seq 600); do
  [ "$(grep -c ' up 10[01] ' "$dir/keys.replay" || true)" -ge 2 ] && break
  sleep 0.1
done
# Stopped as a session manager stops it: SIGTERM ends the run cleanly with 128 + 15.
kill -TERM "$pid"
status=0
wait "$pid" || status=$?
[ "$status" -eq 143 ] || fail "the game did not end cleanly on SIGTERM (exit code $status)"
pid=

# Both sticks were held at once: the fire finger went down before the move finger came up.
move_down=$(awk '$2 == "down" && $3 == 100 { print $1; exit }' "$dir/keys.replay")
fire_down=$(awk '$2 == "down" && $3 == 101 { print $1; exit }' "$dir/keys.replay")
move_up=$(awk '$2 == "up" && $3 == 100 { print $1; exit }' "$dir/keys.replay")
fire_up=$(awk '$2 == "up" && $3 == 101 { print $1; exit }' "$dir/keys.replay")
[ -n "$move_down" ] && [ -n "$fire_down" ] && [ -n "$move_up" ] && [ -n "$fire_up" ] ||
  fail "the recording lacks a finger: $(cat "$dir/keys.replay")"
[ "$fire_down" -le "$move_up" ] && [ "$move_down" -le "$fire_up" ] || fail "the two sticks were never held at once"
[ "$(grep -c '^onBegan$' "$dir/window.log")" -ge 2 ] || fail "the sticks did not both take a finger"

# The window's run, played back headless: the same lines, in the same order, up to its last event.
"$bin" --headless --level 1 --replay "$dir/keys.replay" --profile "$dir/replayed.db" --log "$dir/headless.log" 2>/dev/null
grep -qx "BROKEN BOX" "$dir/headless.log" || fail "the replay did not break the box"
grep -qxE "$ammo" "$dir/headless.log" || fail "the replay did not pick up the ammunition"
head -n "$(wc -l <"$dir/headless.log")" "$dir/window.log" | cmp -s - "$dir/headless.log" ||
  fail "the headless replay's log differs from the window's"
echo "keyboard played level 1: walked and fired at once (frames $move_down-$move_up and $fire_down-$fire_up)"
