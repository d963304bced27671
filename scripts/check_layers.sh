#!/usr/bin/env bash
# Fails when a file of a lower layer includes a file of a higher one. The layers, from the
# bottom: 1 the emulated PC (gfx/pc, the font tables, the Host interface), 2 the host core
# (what every host shares), 3 the graphics and device services (gfx, texts), 4 the toolkit, 5 the
# lists, 6 the program (app), 7 the hosts (gfx/host/sdl, headless, web). Tests, benchmarks,
# tools and assets stand outside and may use any layer.
# usage: scripts/check_layers.sh [ROOT]
set -euo pipefail
scripts=$(cd "$(dirname "$0")" && pwd)
cd "${1:-$scripts/..}"

layer_of() {
  case $1 in
    gfx/pc/* | gfx/fonts/fonts.h | gfx/fonts/cp437.cpp | gfx/host/host.h | gfx/host/event.h) echo 1 ;;
    gfx/host/sdl/* | gfx/host/headless/* | gfx/host/web/* | gfx/host/template/*) echo 7 ;;
    gfx/host/*) echo 2 ;;
    gfx/* | texts/*) echo 3 ;;
    toolkit/*) echo 4 ;;
    lists/*) echo 5 ;;
    app/*) echo 6 ;;
    *) echo 0 ;;
  esac
}

# Listed first, so that a failing listing or an empty tree fails the check.
sources=$("$scripts/list_sources.sh" .)
[[ -n $sources ]] || { echo "no C++ sources under $PWD" >&2; exit 1; }
names=(- pc "host core" services toolkit lists program hosts)
bad=0
while IFS= read -r file; do
  own=$(layer_of "$file")
  [[ $own -eq 0 ]] && continue
  while IFS= read -r included; do
    theirs=$(layer_of "$included")
    if [[ $theirs -gt $own ]]; then
      echo "$file (${names[$own]}) includes $included (${names[$theirs]}), a higher layer"
      bad=1
    fi
  done < <(sed -n 's/^[[:space:]]*#[[:space:]]*include[[:space:]]*"\([^"]*\)".*/\1/p' "$file")
done <<<"$sources"
if [[ $bad -ne 0 ]]; then
  echo "layers: a lower layer includes a higher one" >&2
  exit 1
fi
echo "layers: every include points to the same layer or one below"
