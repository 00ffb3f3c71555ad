#!/usr/bin/env bash
# Starts the game: in a window where a display exists, else headless with a clear word about it.
set -euo pipefail
exe=$1; shift
if [ -n "${DISPLAY:-}" ] || [ -n "${WAYLAND_DISPLAY:-}" ]; then
  exec "$exe" "$@"
fi
echo "trailmaze: no display found (DISPLAY and WAYLAND_DISPLAY are unset), so no window can open;"
echo "trailmaze: running the game headless instead: 600 frames drawn offscreen, then a digest of the world."
exec "$exe" --headless --frames 600 --seed 1 "$@"
