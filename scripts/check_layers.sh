#!/usr/bin/env bash
# Fails when a source includes a file of a layer it may not use. Each top-level folder of
# the table below is one layer, with the layers it uses directly (the same graph its
# library links, in the folder's CMakeLists.txt); it may include those, what they use, and
# itself. Every folder under hosts/ is one host: it may use what hosts/ uses and its own
# folder, never another host's. Tests, benchmarks, tools and assets stand outside and may
# use any layer. The page's script files have a table of their own (below).
# usage: scripts/check_layers.sh [ROOT]
set -euo pipefail
scripts=$(cd "$(dirname "$0")" && pwd)
cd "${1:-$scripts/..}"

declare -A uses=(
  [pc]=""              # the emulated PC, the font tables, the Host interface
  [host]="pc"          # the host core: what every host shares
  [services]="pc"      # drawing, pictures, screen pieces, console, texts
  [toolkit]="services" # buttons, the event loop, dialogs
  [lists]="toolkit"    # the node and the lists
  [app]="lists"        # the program
  [hosts]="app host"   # each folder one host
)

# Every layer a layer may include: itself and all it uses, directly or through another.
declare -A allowed=()
reach() {
  local layer=$1 used
  for used in ${uses[$layer]}; do
    [[ " ${allowed[$2]} " == *" $used "* ]] && continue
    allowed[$2]+=" $used"
    reach "$used" "$2"
  done
}
for layer in "${!uses[@]}"; do
  allowed[$layer]=" $layer"
  reach "$layer" "$layer"
done

# A path's layer: its top folder, or hosts/NAME for a host's files; nothing outside the table.
layer_of() {
  local top=${1%%/*}
  [[ $1 == */* && -n ${uses[$top]+set} ]] || return 0
  if [[ $top == hosts ]]; then
    local rest=${1#hosts/}
    [[ $rest == */* ]] && echo "hosts/${rest%%/*}" || echo hosts
  else
    echo "$top"
  fi
}

# Listed first, so that a failing listing or an empty tree fails the check.
sources=$("$scripts/list_sources.sh" .)
[[ -n $sources ]] || { echo "no C++ sources under $PWD" >&2; exit 1; }
bad=0
while IFS= read -r file; do
  own=$(layer_of "$file")
  [[ -z $own ]] && continue
  while IFS= read -r included; do
    theirs=$(layer_of "$included")
    [[ -z $theirs || $theirs == "$own" ]] && continue
    if [[ $theirs == hosts/* ]]; then
      echo "$file ($own) includes $included, of another host ($theirs)"
      bad=1
    elif [[ " ${allowed[${own%%/*}]} " != *" $theirs "* ]]; then
      echo "$file ($own) includes $included ($theirs), a layer it does not use"
      bad=1
    fi
  done < <(sed -n 's/^[[:space:]]*#[[:space:]]*include[[:space:]]*"\([^"]*\)".*/\1/p' "$file")
done <<<"$sources"

# The page's script (web/page/*.js): each file with the files it may import, directly; main
# connects the parts, which import none of each other but the shelf its bounds. A file not in
# the table, or an import of another form than from './FILE.js', is refused too.
declare -A page_uses=(
  [words]="" [narration]="" [screen]="" [sound]="" [video]="" [instances]="" [input]=""
  [core]="" [player]="" [shelf_index]="" [shelf]="shelf_index" [save_lesson]="" [code_words]=""
  [code_panel]=""
  [main]="words narration screen sound video instances input core player shelf save_lesson code_panel code_words"
)
for file in web/page/*.js; do
  [[ -e $file ]] || continue
  own=$(basename "$file" .js)
  if [[ -z ${page_uses[$own]+set} ]]; then
    echo "$file is not in the page's table of what may import what"
    bad=1
    continue
  fi
  while IFS= read -r line; do
    imported=$(sed -n "s|^import .* from '\./\([A-Za-z_0-9]*\)\.js';[[:space:]]*\$|\1|p" <<<"$line")
    if [[ -z $imported ]]; then
      echo "$file: an import the check cannot place: $line"
      bad=1
    elif [[ " ${page_uses[$own]} " != *" $imported "* ]]; then
      echo "$file ($own) imports $imported, which the page's table does not allow it"
      bad=1
    fi
  done < <(grep -E '^[[:space:]]*import\b' "$file" || true)
done
if [[ $bad -ne 0 ]]; then
  echo "layers: an include or import points to a layer or file its file may not use" >&2
  exit 1
fi
echo "layers: every include points to the same layer or one it uses, every page import to one its table allows"
