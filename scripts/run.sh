#!/usr/bin/env bash
# Sets up, builds and starts Kelvorant Cashier on the bundled sample database.
set -euo pipefail
cd "$(dirname "$0")/.."
# Only the program and what it needs (its libraries and the sample and template
# databases); tests and benches are built by scripts/test.sh.
bash scripts/setup.sh kelvorant
# The program opens the database that Lokasi.txt beside it names; the first run points it
# at the sample. A later run keeps what the program wrote there (a new company database).
[ -f build/Lokasi.txt ] || printf '"%s"\r\n' "$PWD/build/kelvorant.mdb" > build/Lokasi.txt
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  echo "No display: starting on a virtual one (xvfb-run). Set DISPLAY to see the program." >&2
  exec xvfb-run -a -s "-screen 0 1366x768x24" ./build/kelvorant "$@"
fi
exec ./build/kelvorant "$@"
