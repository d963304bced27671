#!/usr/bin/env bash
# Fails when the build uses something that debian/control's Build-Depends do not name, nor the
# developers' list (scripts/developer_packages.txt, the tools of the checks ./test.sh runs):
# every file, folder and program that CMake found (its cache: libraries, include folders,
# fonts, compilers, the programs the tests run) must come from a declared package, from
# build-essential and what it pulls in, or from an essential package. A file that no
# package owns (a library built by hand into /usr/local, say) fails too.
# usage: scripts/check_build_deps.sh BUILD_DIR
set -euo pipefail
cd "$(dirname "$0")/.."
source_dir=$PWD
build_dir=$(cd "$1" && pwd)
cache=$build_dir/CMakeCache.txt
if ! command -v dpkg-query >/dev/null; then
  echo "build dependencies: not a Debian system, nothing to check"
  exit 77
fi

# The packages that may be used: the declared ones, and essential and build-essential
# packages with everything they depend on (installed ones only; alternatives all count).
declare -A allowed=()
queue=()
while read -r p; do queue+=("$p"); done < <(scripts/setup.sh --print @build @developer)
while read -r p essential; do
  [[ $essential == yes ]] && queue+=("$p")
done < <(dpkg-query -W -f='${Package} ${Essential}\n')
declared=" $(scripts/setup.sh --print @build @developer | tr '\n' ' ') "
while [[ ${#queue[@]} -gt 0 ]]; do
  p=${queue[-1]}
  unset 'queue[-1]'
  [[ -n ${allowed[$p]:-} ]] && continue
  allowed[$p]=1
  # The declared packages themselves must be there, but not what they depend on: a
  # dependency's dependency that the build uses directly must be declared too.
  [[ $declared == *" $p "* && $p != build-essential ]] && continue
  deps=$(dpkg-query -W -f='${Depends}, ${Pre-Depends}' "$p" 2>/dev/null) || continue
  for d in $(sed -E 's/\([^)]*\)//g; s/:any//g; s/[,|]/ /g' <<<"$deps"); do
    queue+=("$d")
  done
done

# What CMake found: paths in the cache, outside the source and build trees.
found=$(sed -nE '
  /^CMAKE_INSTALL_/d
  s/^[A-Za-z0-9_.+-]+:(FILEPATH|PATH)=(\/.*)/\2/p
  s/^[A-Za-z0-9_.+-]+(_INCLUDE_DIRS|_LINK_LIBRARIES|_COMMAND):INTERNAL=(\/.*)/\2/p
' "$cache" | tr ';' '\n' | sort -u)

# owners PATH: the packages that own PATH or the file it resolves to (with or without
# the /usr of a merged /usr), comma separated; nothing when no package does.
owners() {
  local path candidate list
  for path in "$1" "$(readlink -f "$1")"; do
    for candidate in "$path" "${path#/usr}" "/usr$path"; do
      list=$(dpkg-query -S "$candidate" 2>/dev/null | grep -v '^diversion' |
        sed -n 's/: \/.*$//p' | tr ',' '\n' | sed 's/^ *//; s/:.*//' | sort -u | paste -sd,)
      [[ -n $list ]] && { echo "$list"; return; }
    done
  done
}

failures=0
checked=0
while IFS= read -r path; do
  [[ -e $path ]] || continue
  [[ $path == "$source_dir"* || $path == "$build_dir"* ]] && continue
  checked=$((checked + 1))
  packages=$(owners "$path" || true)
  if [[ -z $packages ]]; then
    echo "FAIL $path: no package owns it"
    failures=$((failures + 1))
    continue
  fi
  ok=
  for p in ${packages//,/ }; do [[ -n ${allowed[$p]:-} ]] && ok=$p; done
  if [[ -z $ok ]]; then
    echo "FAIL $path: from $packages, which neither debian/control's Build-Depends nor the developers' list name"
    failures=$((failures + 1))
  fi
done <<<"$found"

if [[ $failures -gt 0 ]]; then
  echo "build dependencies: $failures of $checked things the build uses are not declared" >&2
  exit 1
fi
echo "build dependencies: the $checked things the build found all come from declared packages"
