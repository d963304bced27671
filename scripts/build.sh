#!/usr/bin/env bash
# Configures and builds one of the presets of CMakePresets.json (`cmake --list-presets`
# names them and their folders). Quiet unless something fails; with --progress it says, a
# line at a time, when it configures a new build folder and how far the build has come (in
# steps of a tenth), and nothing when everything is built already.
# usage: scripts/build.sh [--progress] [PRESET [CMAKE_ARGS...]]     (default: release)
set -euo pipefail
cd "$(dirname "$0")/.."
progress=0
if [[ ${1:-} == --progress ]]; then progress=1; shift; fi
preset=${1:-release}
shift || true
log=$(mktemp)
trap 'rm -f "$log"' EXIT
folder=build
[[ $preset == release ]] || folder=build-$preset
if [[ $progress -eq 1 && ! -f $folder/CMakeCache.txt ]]; then
  echo "Configuring the build in $folder/"
fi
# say_progress: from make's output, "Building: N %" each time a tenth more is done; an
# up-to-date build, whose output has no step that does work, says nothing.
say_progress() {
  if [[ $progress -eq 0 ]]; then cat >/dev/null; return; fi
  awk '
    /^\[ *[0-9]+%\] (Building|Linking|Generating|Compressing|Running)/ {
      match($0, /[0-9]+%/); p = substr($0, RSTART, RLENGTH - 1) + 0
      if (!said || p >= last + 10) { printf "Building: %d %%\n", p; fflush(); last = p; said = 1 }
    }
    END { if (said && last < 100) print "Building: 100 %" }'
}
if ! { cmake --preset "$preset" "$@" >"$log" 2>&1 &&
       cmake --build --preset "$preset" -j "$(nproc)" 2>&1 | tee -a "$log" | say_progress; }; then
  cat "$log" >&2
  echo "build failed" >&2
  exit 1
fi
grep -iE 'warning:' "$log" >&2 || true  # the compiler's, not a file named warning.icc
