#!/bin/sh
# End to end: starts the real program under Xvfb, finds its window by the
# caption, checks the client area, closes the window and expects the
# program to exit 0 within a few seconds.
set -eu
PROGRAM=$1
CLOSER=$2
BIN_DIR=$(dirname "$PROGRAM")

work=$(mktemp -d)
xvfb_pid=""
game_pid=""
cleanup() {
  [ -n "$game_pid" ] && kill "$game_pid" 2>/dev/null || true
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT
fail() { echo "FAIL: $*"; exit 1; }

# The program and the files beside it, in a folder of their own.
cp "$PROGRAM" "$work/"
cp -r "$BIN_DIR/assets" "$work/"
cp "$BIN_DIR"/Stage*.txt "$BIN_DIR"/*.wav "$work/" 2>/dev/null || true

# Without a display: a clear message and a non-zero exit, not a hidden window.
status=0
env -u DISPLAY -u WAYLAND_DISPLAY SDL_AUDIODRIVER=dummy timeout 10 \
  "$work/$(basename "$PROGRAM")" >"$work/nodisplay.log" 2>&1 || status=$?
[ "$status" -ne 0 ] && [ "$status" -ne 124 ] || fail "no display: exit status $status"
grep -q "cannot open a window: " "$work/nodisplay.log" || { cat "$work/nodisplay.log"; fail "no display: no message"; }
echo "no display: exit $status, $(grep 'cannot open a window' "$work/nodisplay.log")"

# Without a usable font: the font and its Debian package are named.
mkdir "$work/fc-cache"
cat >"$work/fonts.conf" <<CONF
<?xml version="1.0"?>
<fontconfig><dir>$work/no-fonts</dir><cachedir>$work/fc-cache</cachedir></fontconfig>
CONF
status=0
FONTCONFIG_FILE="$work/fonts.conf" SDL_AUDIODRIVER=dummy timeout 10 \
  "$work/$(basename "$PROGRAM")" >"$work/nofont.log" 2>&1 || status=$?
[ "$status" -ne 0 ] && [ "$status" -ne 124 ] || fail "no font: exit status $status"
grep -q "IPAPGothic.*fonts-ipafont-gothic" "$work/nofont.log" || { cat "$work/nofont.log"; fail "no font: no message"; }
echo "no font: exit $status, $(grep IPAPGothic "$work/nofont.log")"

Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$work/display" 2>"$work/xvfb.log" &
xvfb_pid=$!
i=0
while [ ! -s "$work/display" ]; do
  i=$((i + 1)); [ $i -gt 100 ] && fail "Xvfb did not start"; sleep 0.1
done
DISPLAY=":$(cat "$work/display")"
export DISPLAY

SDL_AUDIODRIVER=dummy "$work/$(basename "$PROGRAM")" >"$work/out.log" 2>&1 &
game_pid=$!

wid=""
i=0
while [ -z "$wid" ]; do
  i=$((i + 1)); [ $i -gt 100 ] && { cat "$work/out.log"; fail "no window captioned KESTRAVO"; }
  wid=$(xdotool search --name '^KESTRAVO$' 2>/dev/null | head -n 1 || true)
  [ -z "$wid" ] && sleep 0.1
done
echo "window $wid"

size=$(xwininfo -id "$wid" | awk '/Width:/ {w=$2} /Height:/ {h=$2} END {print w "x" h}')
[ "$size" = "480x480" ] || fail "client area is $size, not 480x480"
echo "client area $size"

"$CLOSER" "$wid"
i=0
while kill -0 "$game_pid" 2>/dev/null; do
  i=$((i + 1)); [ $i -gt 50 ] && fail "program still running 5 s after the window was closed"
  sleep 0.1
done
status=0
wait "$game_pid" || status=$?
game_pid=""
[ "$status" -eq 0 ] || { cat "$work/out.log"; fail "program exited with $status"; }
echo "PASS: window closed, program exited 0"
