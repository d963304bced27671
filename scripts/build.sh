#!/usr/bin/env bash
# Configures and builds (Release, warnings on). Quiet unless something fails.
# usage: scripts/build.sh [BUILD_DIR [CMAKE_ARGS...]]     (default: build)
set -euo pipefail
cd "$(dirname "$0")/.."
dir=${1:-build}
shift || true
log=$(mktemp)
trap 'rm -f "$log"' EXIT
if ! { cmake -S . -B "$dir" -DCMAKE_BUILD_TYPE=Release "$@" && cmake --build "$dir" -j "$(nproc)"; } >"$log" 2>&1; then
  cat "$log" >&2
  echo "build failed" >&2
  exit 1
fi
grep -iE 'warning:' "$log" >&2 || true  # the compiler's, not a file named warning.icc
