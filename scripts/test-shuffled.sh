#!/usr/bin/env bash
# Every test binary run whole in one process, its tests in a random order: a test that
# leaves something behind (a queue, a registry, a file) fails the ones after it here.
# The seed is printed so a failure can be replayed (--gtest_random_seed=SEED).
# Usage: scripts/test-shuffled.sh [BUILD_DIR]
set -uo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
seed=${KV_SHUFFLE_SEED:-$(( (RANDOM << 15 | RANDOM) % 99999 + 1 ))}
logs=$(mktemp -d)
trap 'rm -rf "$logs"' EXIT
echo "shuffled pass, seed $seed"
names=()
for bin in "$build"/tests/test_*; do
  [ -f "$bin" ] && [ -x "$bin" ] || continue
  name=$(basename "$bin")
  names+=("$name")
  # The kill loops run as their own CTest entries: they start and kill workers for minutes.
  ( timeout 1800 "$bin" --gtest_shuffle --gtest_random_seed="$seed" --gtest_filter='-*KillLoop*' \
      >"$logs/$name.log" 2>&1
    echo $? >"$logs/$name.rc" ) &
  # As many binaries at once as there are cores.
  while (( $(jobs -rp | wc -l) >= $(nproc) )); do wait -n; done
done
wait
failed=0
for name in "${names[@]}"; do
  if [ "$(cat "$logs/$name.rc")" = 0 ]; then
    echo "  $name: passed"
  else
    failed=$((failed + 1))
    echo "  $name: FAILED (seed $seed)"
    grep -E '^\[  FAILED  \]' "$logs/$name.log" | head -20
    # Each failed expectation with what it printed, so a failure seen only here is readable.
    grep -E -A12 ': Failure$' "$logs/$name.log" | grep -v -E '^[0-9]{4}-[0-9]{2}-[0-9]{2} ' | head -80
    tail -30 "$logs/$name.log"
  fi
done
[ "$failed" -eq 0 ] || { echo "shuffled pass: $failed binaries failed (seed $seed)"; exit 1; }
echo "shuffled pass: every binary passed (seed $seed)"
