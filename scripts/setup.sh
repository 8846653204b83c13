#!/usr/bin/env bash
# Installs what building, running and testing need (Debian 12, as root), then configures
# and builds into ./build: the targets named as arguments (with what they need), or
# everything when none is named. Safe to run again: installed packages are skipped.
set -euo pipefail
cd "$(dirname "$0")/.."

PACKAGES=(
  g++ cmake ninja-build pkg-config ccache
  qt6-base-dev qt6-serialport-dev qt6-qpa-plugins qt6-l10n-tools
  libsqlcipher-dev libcups2-dev libsodium-dev libzint-dev libxcb1-dev
  cups cups-daemon cups-client
  libgtest-dev libgmock-dev libbenchmark-dev
  fonts-liberation fonts-crosextra-carlito fontconfig
  socat xvfb xauth matchbox-window-manager xdotool x11-utils
  poppler-utils zbar-tools
  bindfs
)
missing=()
for p in "${PACKAGES[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if ((${#missing[@]})); then
  SUDO=""
  [ "$(id -u)" -eq 0 ] || SUDO="sudo"
  export DEBIAN_FRONTEND=noninteractive
  $SUDO apt-get update -qq
  $SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi

cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
targets=()
for t in "$@"; do targets+=(--target "$t"); done
cmake --build build -j "$(nproc)" "${targets[@]}"
