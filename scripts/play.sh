#!/usr/bin/env bash
# Builds the game and its content pack, then starts it in a window. Called by `make play`.
set -euo pipefail
build="${1:-build}"
cd "$(dirname "$0")/.."

cmake --build "$build" --target skarnox_runner content_art content_maps

runner="$build/runner/skarnox"
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  cat >&2 <<MSG
make play: no display to open the game's window on.
Run it headless instead, for example:
  $runner --headless --frames 600 --log run.log --screenshot 300:menu.png
or under a virtual display:
  xvfb-run -a $runner
MSG
  exit 1
fi
exec "$runner" --content "$build/content"
