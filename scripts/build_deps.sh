#!/usr/bin/env bash
# Prints, one a line, the Debian packages that building and testing need: the
# Build-Depends of debian/control (the first of each set of alternatives, without
# versions, build profiles or packages meant for other architectures), and
# build-essential, which Debian's build dependencies leave unsaid.
# usage: scripts/build_deps.sh [CONTROL_FILE]
set -euo pipefail
control=${1:-$(dirname "$0")/../debian/control}
arch=$(dpkg --print-architecture 2>/dev/null || uname -m)

echo build-essential
# The source paragraph's Build-Depends* fields, continuation lines joined.
awk '
  /^$/ { exit }
  /^[^ \t]/ { keep = ($0 ~ /^Build-Depends(-Arch|-Indep)?:/) }
  keep { sub(/^Build-Depends(-Arch|-Indep)?:/, ""); printf "%s ", $0 }
' "$control" | tr ',' '\n' | while IFS= read -r dependency; do
  first=${dependency%%|*}
  name=$(awk '{ print $1 }' <<<"$first")
  [[ -n $name ]] || continue
  if [[ $first =~ \[([^]]*)\] ]]; then
    read -ra archs <<<"${BASH_REMATCH[1]}"
    if [[ ${archs[0]} == !* ]]; then  # [!a !b]: every architecture but these
      [[ " ${archs[*]} " == *" !$arch "* ]] && continue
    else
      [[ " ${archs[*]} " == *" $arch "* ]] || continue
    fi
  fi
  # The compatibility level is a virtual package of debhelper's.
  [[ $name == debhelper-compat ]] && name=debhelper
  echo "$name"
done
