#!/usr/bin/env bash
# The threaded parts under the sanitizers: the data, core, receipt and report tests built with
# AddressSanitizer and UndefinedBehaviorSanitizer into build-asan/ and run through CTest.
# Any report stops the test that met it. Usage: scripts/test-sanitized.sh (after scripts/setup.sh).
set -euo pipefail
cd "$(dirname "$0")/.."
dir=build-asan
cmake -S . -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=Sanitize -DCMAKE_CXX_FLAGS_SANITIZE="-O1 -g1" \
  -DKV_SANITIZE=address,undefined -DKV_BUILD_BENCH=OFF -DKV_TEST_FOLDERS="data;core;receipt;reports"
cmake --build "$dir" -j "$(nproc)"
# Leaks are not looked for: Qt's and the engine's caches live until the process ends.
export ASAN_OPTIONS=detect_leaks=0:abort_on_error=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
cd "$dir"
ctest --output-on-failure -j "$(nproc)" -E '^(scripts_build_what_they_say|layers|layers_refuse_breaches)$' "$@"
