#!/usr/bin/env bash
# Sets up, builds and starts Kelvorant Cashier on the bundled sample database.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
# The program opens the database that Lokasi.txt beside it names; point it at the sample.
[ -f build/Lokasi.txt ] || printf '"%s"\r\n' "$PWD/build/kelvorant.mdb" > build/Lokasi.txt
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  echo "No display: starting on a virtual one (xvfb-run). Set DISPLAY to see the program." >&2
  exec xvfb-run -a -s "-screen 0 1366x768x24" ./build/kelvorant "$@"
fi
exec ./build/kelvorant "$@"
