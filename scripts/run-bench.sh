#!/bin/sh
# Runs the benchmark program, under Xvfb when no display is at hand so the
# window benchmarks can run too.
set -eu
BENCH=$1
if [ -n "${DISPLAY:-}" ]; then exec "$BENCH"; fi
tmp=$(mktemp -d)
Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$tmp/display" 2>/dev/null &
xvfb=$!
trap 'kill $xvfb 2>/dev/null; rm -rf "$tmp"' EXIT
while [ ! -s "$tmp/display" ]; do sleep 0.1; done
DISPLAY=":$(cat "$tmp/display")" SDL_AUDIODRIVER=dummy "$BENCH"
