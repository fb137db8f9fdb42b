#!/bin/sh
# Measures the program's start-up: the time from its start to the first
# title frame on screen, and its peak memory by then, under Xvfb. A probe
# preloaded into the program notes the first showings of the window.
# Usage: scripts/measure-startup.sh build/kestravo [runs]
set -eu
GAME=$1
RUNS=${2:-5}
tmp=$(mktemp -d)
cc -shared -fPIC -O2 -o "$tmp/probe.so" "$(dirname "$0")/startup_probe.c" -ldl
Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$tmp/display" 2>/dev/null &
xvfb=$!
trap 'kill $xvfb 2>/dev/null; rm -rf "$tmp"' EXIT
while [ ! -s "$tmp/display" ]; do sleep 0.1; done
export DISPLAY=":$(cat "$tmp/display")" SDL_AUDIODRIVER=dummy
i=0
while [ "$i" -lt "$RUNS" ]; do
  start=$(date +%s.%N)
  LD_PRELOAD="$tmp/probe.so" "$GAME" 2>"$tmp/err" || true
  awk -v start="$start" '/^probe: shown 2/ {
      printf "first title frame after %.1f ms, peak memory %.1f MB\n", ($5 - start) * 1000, $7 / 1024
    }' "$tmp/err"
  i=$((i + 1))
done
