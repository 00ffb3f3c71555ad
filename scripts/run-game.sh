#!/usr/bin/env bash
# Starts the game: in a window where a display exists, else headless with a clear word about it.
set -euo pipefail
exe=$1; shift
if [ -n "${DISPLAY:-}" ] || [ -n "${WAYLAND_DISPLAY:-}" ]; then
  exec "$exe" "$@"
fi
echo "trailmaze: no display found (DISPLAY and WAYLAND_DISPLAY are unset); running the game headless instead."
exec "$exe" --headless --frames 600 --seed 1 "$@"
