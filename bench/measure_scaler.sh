#!/usr/bin/env bash
# One fade frame of the window's picture scaler over the intro's screen: the headless
# harness takes a shot of it just before its fade, and bench/bench_scaler times the update
# of that picture in a fade's colours at 1920 x 1080 and 1280 x 960.
# usage: bench/measure_scaler.sh RUN_DIR BENCH_SCALER_EXE [Google Benchmark flags]
set -euo pipefail
run=$(cd "$1" && pwd)
tool=$(realpath "$2")
shift 2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cp "$run"/*.icc "$run"/*.fcc "$work"/
printf 'wait 7400\nshot intro.png\n' >"$work/shot.txt"
(cd "$work" && "$run/trivanta-headless" --script shot.txt --grace 0 >/dev/null) || [[ $? -eq 3 ]]
"$tool" --picture "$work/intro.png" "$@"
