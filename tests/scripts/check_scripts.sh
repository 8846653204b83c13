#!/usr/bin/env bash
# The run and test commands as a new user meets them, on a copy of the scripts with cmake,
# ctest, the package tools and the program itself replaced by stand-ins that record their
# calls: the run command builds only the program, writes Lokasi.txt only when it is
# missing and starts the program; the test command builds everything.
set -euo pipefail
src=${1:?source folder}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/clone/scripts" "$work/clone/build" "$work/bin"
cp "$src/scripts/run.sh" "$src/scripts/setup.sh" "$src/scripts/test.sh" "$work/clone/scripts/"
log="$work/calls"
for tool in cmake ctest apt-get sudo; do
  printf '#!/bin/sh\necho "%s $*" >> "%s"\n' "$tool" "$log" > "$work/bin/$tool"
done
printf '#!/bin/sh\nprintf "install ok installed"\n' > "$work/bin/dpkg-query"
printf '#!/bin/sh\necho "kelvorant $*" >> "%s"\n' "$log" > "$work/clone/build/kelvorant"
chmod +x "$work/bin/"* "$work/clone/build/kelvorant"
export PATH="$work/bin:$PATH" DISPLAY=:99
fail() { echo "FAIL: $*"; echo "calls:"; cat "$log"; exit 1; }

bash "$work/clone/scripts/run.sh"
builds=$(grep '^cmake --build' "$log" || true)
[ "$(printf '%s\n' "$builds" | wc -l)" -eq 1 ] || fail "the run command should build once"
[ "$builds" = "cmake --build build -j $(nproc) --target kelvorant" ] || fail "the run command builds: $builds"
grep -qx 'kelvorant ' "$log" || fail "the program was not started"
lokasi="$work/clone/build/Lokasi.txt"
[ "$(cat "$lokasi")" = "$(printf '"%s"\r' "$work/clone/build/kelvorant.mdb")" ] || fail "Lokasi.txt: $(cat "$lokasi")"

# A later run keeps the database the program chose meanwhile.
printf '"/data/toko.mdb"\r\n' > "$lokasi"
bash "$work/clone/scripts/run.sh"
[ "$(cat "$lokasi")" = "$(printf '"/data/toko.mdb"\r')" ] || fail "the second run rewrote Lokasi.txt"

: > "$log"
bash "$work/clone/scripts/test.sh"
[ "$(grep '^cmake --build' "$log")" = "cmake --build build -j $(nproc)" ] || fail "the test command should build everything"
grep -q '^ctest ' "$log" || fail "the test command ran no tests"
echo "ok"
