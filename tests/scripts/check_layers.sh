#!/usr/bin/env bash
# The layer check on small source trees, one breach each: every kind of breach fails the
# check with its reason, and a tree that keeps the rules passes. Each tree's files are
# preprocessed with the build's own commands for the files of the same name (or folder), as
# the check runs on the project: the build's compile commands and the source folder they name.
set -euo pipefail
check=${1:?CheckLayers.cmake}
widgets=${2:-}
cxx=${3:-c++}
commands=${4:-}
commands_src=${5:-}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# tree NAME FILE LINE [FILE LINE]...: a tree of its own, each file holding its one line; a
# file named @build/PATH lies at PATH in the tree's build folder (NAME.build beside it), which
# stands for the build folder the compile commands name.
tree() {
  local dir="$work/$1" file
  shift
  while [ $# -gt 0 ]; do
    case $1 in
      @build/*) file="$dir.build/${1#@build/}" ;;
      *) file="$dir/$1" ;;
    esac
    mkdir -p "$(dirname "$file")"
    case $2 in
      @link:*) ln -s "${2#@link:}" "$file" ;;  # a link to another file of the tree
      *) printf '%s\n' "$2" > "$file" ;;
    esac
    shift 2
  done
  echo "$dir"
}
run() {
  cmake -DSRC="$1" -DBUILD="$1.build" -DWIDGET_HEADERS="$widgets" -DCXX="$cxx" -DCOMPILE_COMMANDS="$commands" \
    -DCOMMANDS_SRC="$commands_src" -P "$check" 2>&1
}
failures=0
expect_refused() {  # NAME REASON FILE LINE [FILE LINE]...
  local name=$1 reason=$2 out
  shift 2
  if out=$(run "$(tree "$name" "$@")"); then
    echo "FAIL: $name passed the check: $*"; failures=$((failures + 1))
  elif ! tr -s ' \n' '  ' <<<"$out" | grep -qF "$reason"; then
    echo "FAIL: $name refused without \"$reason\":"; echo "$out"; failures=$((failures + 1))
  fi
}
expect_passed() {  # NAME FILE LINE [FILE LINE]...
  local name=$1 out
  shift
  if ! out=$(run "$(tree "$name" "$@")"); then
    echo "FAIL: $name was refused: $*"; echo "$out"; failures=$((failures + 1))
  fi
}

# The header a breach reaches, present in its tree so the include resolves as it would build.
sale=(sales/Tpenjualan.h '#pragma once')
windows=(ui/Windows.h '#pragma once')

expect_refused engine_in_core "database engine's header" core/Query.cpp '#include <sqlite3.h>'
expect_refused engine_in_window "database engine's header" settings/Backup.cpp '#include <sqlcipher/sqlite3.h>'
expect_refused climbing 'climbs with ..' items/Dbarang.cpp '#include "../sales/Tpenjualan.h"' "${sale[@]}"
expect_refused climbing_inside 'climbs with ..' items/Dbarang.cpp '#include "items/../sales/Tpenjualan.h"' "${sale[@]}"
expect_refused sibling 'items may not reach sales' items/Dbarang.cpp '#include "sales/Tpenjualan.h"' "${sale[@]}"
expect_refused sibling_missing 'items may not reach sales' items/Dbarang.cpp '#include "sales/Tpenjualan.h"'
expect_refused sibling_dot 'items may not reach sales' items/Dbarang.cpp '#include "./sales/Tpenjualan.h"' "${sale[@]}"
expect_refused sibling_angle 'items may not reach sales' items/Dbarang.cpp '#include <sales/Tpenjualan.h>' "${sale[@]}"
# However the include is written, the file the preprocessor opens is the one judged.
expect_refused climbing_angle 'items may not reach sales' items/Dbarang.cpp '#include <items/../sales/Tpenjualan.h>' \
  "${sale[@]}"
expect_refused core_climbing_angle 'core may not reach ui' core/SaleStore.cpp '#include <core/../ui/EntryPoint.h>' \
  ui/EntryPoint.h '#pragma once'
expect_refused comment_inside 'items may not reach sales' items/Dbarang.cpp '#include /* x */ "sales/Tpenjualan.h"' \
  "${sale[@]}"
expect_refused continued_line 'items may not reach sales' items/Dbarang.cpp $'#include \\\n"sales/Tpenjualan.h"' \
  "${sale[@]}"
expect_refused macro_named 'items may not reach sales' items/Dbarang.cpp $'#define H "sales/Tpenjualan.h"\n#include H' \
  "${sale[@]}"
expect_refused macro_named_missing 'items may not reach sales' items/Dbarang.cpp $'#define H <sales/Tpenjualan.h>\n#include H'
expect_refused linked 'items may not reach sales' items/Dbarang.cpp '#include "items/Kasir.h"' "${sale[@]}" \
  items/Kasir.h @link:../sales/Tpenjualan.h
expect_refused engine_by_macro "database engine's header" core/Query.cpp $'#define DB <sqlite3.h>\n#include DB'
expect_refused upward 'data may not reach core' data/Recordset.cpp '#include "core/SaleStore.h"'
expect_refused core_to_ui_dot 'core may not reach ui' core/SaleStore.cpp '#include "./ui/Windows.h"' "${windows[@]}"
expect_refused core_to_ui_dots_and_slashes 'core may not reach ui' core/SaleStore.cpp '#include ".//ui/./Windows.h"' "${windows[@]}"
expect_refused engine_to_window 'reports/engine may not reach reports' \
  reports/engine/ReportJob.cpp '#include "reports/Laporan.h"' reports/Laporan.h '#pragma once'
# Every include is judged under whatever condition it stands: one only a debug build meets,
# and one in a core header under a macro its including source sets after it already opened
# the sales header (a "#pragma once" header is opened once, so the compiled tree shows the
# include nowhere).
expect_refused debug_only 'items/Dbarang.cpp: includes sales/Tpenjualan.h (items may not reach sales)' \
  items/Dbarang.cpp $'#ifndef NDEBUG\n#include "sales/Tpenjualan.h"\n#endif' "${sale[@]}"
expect_refused hidden_by_pragma_once 'core/Pilih.h: includes sales/Tpenjualan.h (core may not reach sales)' \
  sales/Tpenjualan.cpp $'#include "sales/Tpenjualan.h"\n#define KV_WITH_SALE 1\n#include "core/Pilih.h"' \
  core/Pilih.h $'#pragma once\n#if KV_WITH_SALE\n#include "sales/Tpenjualan.h"\n#endif' "${sale[@]}"
# What the compiler follows in each configuration the project builds is judged, the release
# build (NDEBUG) and the sanitized one (without it), however the include's name is made: by a
# macro that stringizes its argument, by a macro another header defines, or through one of
# Qt's headers that pulls in the widgets.
debug_only() { printf '#ifndef NDEBUG\n%s\n#endif' "$1"; }
stringized=$'#define KV_STR(x) #x\n#define KV_HEADER(x) KV_STR(x)'
expect_refused debug_stringized 'items/Dbarang.cpp: includes sales/Tpenjualan.h (items may not reach sales)' \
  items/Dbarang.cpp "$(debug_only "$stringized"$'\n#include KV_HEADER(sales/Tpenjualan.h)')" "${sale[@]}"
expect_refused debug_macro_of_another_header 'items/Dbarang.cpp: includes sales/Tpenjualan.h (items may not reach sales)' \
  items/Dbarang.cpp $'#include "items/Names.h"\n'"$(debug_only '#include KV_SALE_HEADER')" \
  items/Names.h $'#pragma once\n#define KV_SALE_HEADER "sales/Tpenjualan.h"' "${sale[@]}"
if [ -n "$widgets" ]; then
  expect_refused debug_widget_through_qt \
    'core/SaleStore.cpp: includes <QtPrintSupport/QPrintDialog>, which reaches the widget header <QtWidgets/' \
    core/SaleStore.cpp "$(debug_only '#include <QtPrintSupport/QPrintDialog>')"
fi
# The same ways of writing an include pass where what they reach is allowed.
expect_passed debug_allowed core/SaleStore.cpp \
  $'#include "core/Names.h"\n'"$(debug_only "$stringized"$'\n#include KV_HEADER(data/Connection.h)\n#include KV_DATA_HEADER\n#include <QtCore/QDebug>')" \
  core/Names.h $'#pragma once\n#define KV_DATA_HEADER "data/Recordset.h"' data/Connection.h '#pragma once' \
  data/Recordset.h '#pragma once'
# What the build compiles is judged: its definitions (NDEBUG in the release build, each Qt
# module's own), the macros an including file sets for its headers, and every header Qt's
# own headers pull in.
if [ -n "$commands" ]; then
  expect_refused release_only 'items may not reach sales' \
    items/Dbarang.cpp $'#ifdef NDEBUG\n#include "sales/Tpenjualan.h"\n#endif' "${sale[@]}"
  expect_refused qt_module_only 'items may not reach sales' \
    items/Dbarang.cpp $'#ifdef QT_CORE_LIB\n#include "sales/Tpenjualan.h"\n#endif' "${sale[@]}"
  expect_refused includer_macro 'customers/Pilih.h: includes sales/Tpenjualan.h (customers may not reach sales)' \
    customers/Dpelanggan.cpp $'#define KV_WITH_SALE 1\n#include "customers/Pilih.h"' \
    customers/Pilih.h $'#pragma once\n#if KV_WITH_SALE\n#include "sales/Tpenjualan.h"\n#endif' "${sale[@]}"
  # A header the build generates in a folder on the core's include path is the core's.
  build=$(dirname "$commands")
  generated=$(grep -F "$commands_src/core/" "$commands" | grep -o -- "-I$build/[^ \"]*" | head -n 1 || true)
  generated=${generated#-I"$build"/}
  if [ -z "$generated" ]; then
    echo "FAIL: the build generates no folder on the core's include path"; failures=$((failures + 1))
  else
    expect_refused generated_header \
      "<build>/$generated/KvConfig.h: includes sales/Tpenjualan.h (core may not reach sales)" \
      core/SaleStore.cpp '#include "KvConfig.h"' "@build/$generated/KvConfig.h" '#include "sales/Tpenjualan.h"' \
      "${sale[@]}"
  fi
  if [ -n "$widgets" ]; then
    expect_refused widget_through_qt \
      'core/SaleStore.cpp: includes <QtPrintSupport/QPrintDialog>, which reaches the widget header <QtWidgets/' \
      core/SaleStore.cpp '#include <QtPrintSupport/QPrintDialog>'
  fi
fi
expect_refused no_layer 'src/promo: a folder in no layer' promo/Promo.cpp '#include "sales/Tpenjualan.h"' "${sale[@]}"
expect_refused no_layer_empty 'src/promo: a folder in no layer' promo/README '-'
if [ -n "$widgets" ]; then
  expect_refused widget_in_core 'includes the widget header <QtWidgets/QWidget>' core/SaleTotals.cpp '#include <QWidget>'
  expect_refused widget_through_platform \
    'includes platform/WindowChrome.h, which reaches the widget header <QtWidgets/QWidget>' \
    core/SaleTotals.cpp '#include "platform/WindowChrome.h"' platform/WindowChrome.h '#include <QWidget>'
  expect_refused widget_two_steps_down \
    'includes data/Box.h, which reaches the widget header <QtWidgets/QDialog> (data/Box.h -> platform/Chrome.h -> <QtWidgets/QDialog>)' \
    core/SaleTotals.cpp '#include "core/SaleTotals.h"' core/SaleTotals.h '#include "data/Box.h"' \
    data/Box.h '#include "./platform/Chrome.h"' platform/Chrome.h '#include <QtWidgets/QDialog>'
  expect_passed widgets_above_core ui/Buttons.cpp '#include "platform/WindowChrome.h"' platform/WindowChrome.h '#include <QWidget>'
  expect_passed widgets_in_platform_source core/SaleTotals.cpp '#include "platform/Messages.h"' \
    platform/Messages.h '#include <QString>' platform/Messages.cpp '#include <QMessageBox>'
fi
expect_passed engine_in_data data/Connection.cpp '#include <sqlite3.h>'
# Files of one run missing the same header (the engine's, on a machine without it) each pass.
expect_passed engine_missing_in_two data/Connection.cpp '#include <sqlite3_gone.h>' data/Recordset.cpp \
  '#include <sqlite3_gone.h>' data/SaveLock.cpp '#include <sqlite3_gone.h>'
expect_passed downward sales/Tpenjualan.cpp '#include "data/Connection.h"'
expect_passed own_folder items/Dbarang.cpp '#include "./Dbarang.h"' items/Dbarang.h '#include "items//Dbarang2.h"' \
  items/Dbarang2.h '#include "Dbarang.h"'
# A quoted name is looked for beside the file first, as the compiler does.
expect_passed beside_first items/Dbarang.cpp '#include "sales/Tpenjualan.h"' items/sales/Tpenjualan.h '#pragma once' \
  "${sale[@]}"
expect_passed program main.cpp '#include "app/Application.h"'

if [ "$failures" -ne 0 ]; then exit 1; fi
echo "every breach refused"
