#!/usr/bin/env bash
# Installs the Debian 12 packages GlowEdit needs to build, run and test; skips what is there.
set -eu
packages=(
  build-essential cmake ninja-build pkg-config
  qt6-base-dev qt6-base-dev-tools qt6-qpa-plugins libqt6serialport6-dev qt6-multimedia-dev libgl1-mesa-dev
  libavformat-dev libavcodec-dev libswscale-dev libswresample-dev libavutil-dev libpulse-dev libx11-dev
  libgtest-dev libbenchmark-dev zlib1g-dev libjpeg-dev
  xvfb xauth fonts-dejavu-core
)
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  echo "Installing: ${missing[*]}"
  SUDO=""
  [ "$(id -u)" -ne 0 ] && SUDO=sudo
  $SUDO apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi
