#!/usr/bin/env bash
# The layer check on small source trees, one breach each: every kind of breach fails the
# check with its reason, and a tree that keeps the rules passes.
set -euo pipefail
check=${1:?CheckLayers.cmake}
widgets=${2:-}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# tree NAME FILE LINE: a tree of its own whose one file holds the line.
tree() {
  local dir="$work/$1"
  mkdir -p "$dir/$(dirname "$2")"
  printf '%s\n' "$3" > "$dir/$2"
  echo "$dir"
}
run() { cmake -DSRC="$1" -DWIDGET_HEADERS="$widgets" -P "$check" 2>&1; }
failures=0
expect_refused() {  # NAME FILE LINE REASON
  local out
  if out=$(run "$(tree "$1" "$2" "$3")"); then
    echo "FAIL: $1 passed the check: $3"; failures=$((failures + 1))
  elif ! tr -s ' \n' '  ' <<<"$out" | grep -qF "$4"; then
    echo "FAIL: $1 refused without \"$4\":"; echo "$out"; failures=$((failures + 1))
  fi
}
expect_passed() {  # NAME FILE LINE
  local out
  if ! out=$(run "$(tree "$1" "$2" "$3")"); then
    echo "FAIL: $1 was refused: $3"; echo "$out"; failures=$((failures + 1))
  fi
}

expect_refused engine_in_core core/Query.cpp '#include <sqlite3.h>' "database engine's header"
expect_refused engine_in_window settings/Backup.cpp '#include <sqlcipher/sqlite3.h>' "database engine's header"
expect_refused climbing items/Dbarang.cpp '#include "../sales/Tpenjualan.h"' 'climbs with ..'
expect_refused climbing_inside items/Dbarang.cpp '#include "items/../sales/Tpenjualan.h"' 'climbs with ..'
expect_refused sibling items/Dbarang.cpp '#include "sales/Tpenjualan.h"' 'items may not reach sales'
expect_refused upward data/Recordset.cpp '#include "core/SaleStore.h"' 'data may not reach core'
if [ -n "$widgets" ]; then
  expect_refused widget_in_core core/SaleTotals.cpp '#include <QWidget>' 'widget header'
fi
expect_passed engine_in_data data/Connection.cpp '#include <sqlite3.h>'
expect_passed downward sales/Tpenjualan.cpp '#include "data/Connection.h"'

if [ "$failures" -ne 0 ]; then exit 1; fi
echo "every breach refused"
