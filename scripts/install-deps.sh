#!/bin/sh
# Installs the Debian packages that building, running and testing KESTRAVO
# need, but only those that are missing, so a second run is quick. The
# sound font gives SDL2_mixer's music player a MIDI synthesiser.
set -eu

PACKAGES="g++ make cmake pkg-config
libsdl2-dev libsdl2-mixer-dev libfreetype-dev libfontconfig-dev fontconfig
fonts-ipafont-gothic zlib1g-dev libx11-dev timgm6mb-soundfont
googletest libgtest-dev libgmock-dev libbenchmark-dev
xvfb xauth x11-utils xdotool"

missing=""
for p in $PACKAGES; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing="$missing $p"
  fi
done
[ -z "$missing" ] && exit 0

echo "Installing:$missing"
SUDO=""
if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi
export DEBIAN_FRONTEND=noninteractive
$SUDO apt-get update -qq
# shellcheck disable=SC2086
$SUDO apt-get install -y -qq --no-install-recommends $missing
