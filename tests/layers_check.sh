#!/usr/bin/env bash
# The layer check on small trees of its own: each case a few one-line sources and whether
# the check must pass them. A new host folder must pass with no edit of the check. The
# page's script files, with their imports, likewise.
# usage: layers_check.sh SCRIPTS_DIR
set -uo pipefail
scripts=$1
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
failures=0

# case NAME EXPECTED(pass|fail) FILE:INCLUDE...
case_() {
  local name=$1 expected=$2 tree=$scratch/$1 entry
  shift 2
  mkdir -p "$tree/scripts"
  cp "$scripts/check_layers.sh" "$scripts/list_sources.sh" "$tree/scripts/"
  for entry in "$@"; do
    mkdir -p "$tree/$(dirname "${entry%%:*}")"
    echo "#include \"${entry#*:}\"" >>"$tree/${entry%%:*}"
  done
  local got=pass
  "$tree/scripts/check_layers.sh" >"$tree/out.txt" 2>&1 || got=fail
  if [[ $got != "$expected" ]]; then
    echo "FAIL: $name: the check should $expected, it did $got:"
    cat "$tree/out.txt"
    failures=$((failures + 1))
  fi
}

case_ layers_downward pass app/a.cpp:lists/l.h lists/l.h:toolkit/t.h \
  toolkit/t.h:services/s.h services/s.h:pc/p.h host/h.h:pc/p.h
case_ a_new_host_folder pass hosts/fb/main.cpp:app/a.h hosts/fb/main.cpp:host/h.h \
  hosts/fb/main.cpp:hosts/fb/fb.h hosts/fb/fb.h:pc/p.h
case_ one_host_includes_another fail hosts/sdl/main.cpp:hosts/headless/script.h
case_ services_include_the_host_core fail services/s.cpp:host/h.h
case_ the_program_includes_a_host fail app/a.cpp:hosts/sdl/sdl_host.h
case_ the_pc_includes_the_services fail pc/p.cpp:services/s.h
case_ outside_the_layers_anything_goes pass tests/t.cpp:hosts/sdl/sdl_host.h tests/t.cpp:app/a.h

# page_case NAME EXPECTED FILE:IMPORTED...: page files under web/page/, each importing a
# name from IMPORTED.js (a whole line of its own after a colon: IMPORTED=LINE).
page_case() {
  local name=$1 expected=$2 tree=$scratch/$1 entry file imported
  shift 2
  mkdir -p "$tree/scripts" "$tree/web/page" "$tree/pc"
  cp "$scripts/check_layers.sh" "$scripts/list_sources.sh" "$tree/scripts/"
  echo "int p;" >"$tree/pc/p.cpp"
  for entry in "$@"; do
    file=$tree/web/page/${entry%%:*}
    imported=${entry#*:}
    if [[ $imported == *=* ]]; then
      echo "${imported#*=}" >>"$file"
    else
      echo "import { x } from './$imported.js';" >>"$file"
    fi
  done
  local got=pass
  "$tree/scripts/check_layers.sh" >"$tree/out.txt" 2>&1 || got=fail
  if [[ $got != "$expected" ]]; then
    echo "FAIL: $name: the check should $expected, it did $got:"
    cat "$tree/out.txt"
    failures=$((failures + 1))
  fi
}

page_case page_main_connects_the_parts pass main.js:player main.js:shelf main.js:core \
  words.js:'-=export const a = 1;'
page_case page_part_imports_another_part fail sound.js:video
page_case page_rules_import_the_player fail core.js:player
page_case page_file_outside_the_table fail extra.js:'-=export const a = 1;'
page_case page_import_of_another_form fail main.js:"-=import { x } from '../lib/x.js';"
page_case page_import_over_two_lines fail main.js:'-=import {' main.js:"-=  x } from './words.js';"

[[ $failures -eq 0 ]] && echo "layer check: every case as expected"
exit $((failures > 0))
