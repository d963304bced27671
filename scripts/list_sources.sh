#!/usr/bin/env bash
# Prints the project's C++ sources (*.cpp, *.h), one per line, relative to ROOT: what the
# layout and layer checks read. It works without .git (as in an unpacked source package) and
# passes over build folders (build*/, a package build's obj-*/), debian/ and web/node_modules.
# usage: scripts/list_sources.sh [ROOT]
set -euo pipefail
cd "${1:-$(dirname "$0")/..}"
find . \( -path ./.git -o -path './build*' -o -path './obj-*' -o -path ./debian \
  -o -path ./web/node_modules \) -prune -o -type f \( -name '*.cpp' -o -name '*.h' \) -print |
  sed 's|^\./||' | LC_ALL=C sort
