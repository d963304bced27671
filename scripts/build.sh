#!/usr/bin/env bash
# Configures and builds one of the presets of CMakePresets.json (`cmake --list-presets`
# names them and their folders). Quiet unless something fails.
# usage: scripts/build.sh [PRESET [CMAKE_ARGS...]]     (default: release)
set -euo pipefail
cd "$(dirname "$0")/.."
preset=${1:-release}
shift || true
log=$(mktemp)
trap 'rm -f "$log"' EXIT
if ! { cmake --preset "$preset" "$@" && cmake --build --preset "$preset" -j "$(nproc)"; } >"$log" 2>&1; then
  cat "$log" >&2
  echo "build failed" >&2
  exit 1
fi
grep -iE 'warning:' "$log" >&2 || true  # the compiler's, not a file named warning.icc
