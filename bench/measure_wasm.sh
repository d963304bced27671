#!/usr/bin/env bash
# The headless harness built to WebAssembly under Node.js against the native one, on the
# same long session (bench/long_session.sh 10), run by turns in one go so that both see the
# same machine: the median wall time of each, their ratio, and the start-up (a session of
# 100 ms, no grace) that every Node.js run pays once: Node.js itself and the module.
# Prints "name value" lines.
# usage: bench/measure_wasm.sh NATIVE_RUN_DIR WASM_HARNESS_JS [RUNS]
set -euo pipefail
run_dir=$(cd "$1" && pwd)
wasm_js=$(cd "$(dirname "$2")" && pwd)/$(basename "$2")
runs=${3:-5}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cp "$run_dir"/*.icc "$run_dir"/*.fcc "$work"/
"$(dirname "$0")/long_session.sh" 10 >"$work/long.txt"
echo "wait 100" >"$work/start.txt"

wall() {  # OUT SCRIPT COMMAND...: appends the wall seconds of one run to OUT
  local out=$1 script=$2 start end
  shift 2
  start=$(date +%s%N)
  (cd "$work" && "$@" --script "$script" --grace 0 >/dev/null 2>&1) || true
  end=$(date +%s%N)
  echo "$(((end - start) / 1000))" >>"$work/$out"
}
for ((i = 0; i < runs; i++)); do
  wall long_native long.txt "$run_dir/trivanta-headless"
  wall long_node long.txt node "$wasm_js"
  wall start_native start.txt "$run_dir/trivanta-headless"
  wall start_node start.txt node "$wasm_js"
done
median() { sort -n "$work/$1" | awk '{ v[NR] = $1 } END { printf "%.3f", v[int((NR + 1) / 2)] / 1e6 }'; }
long_native=$(median long_native) long_node=$(median long_node)
start_native=$(median start_native) start_node=$(median start_node)
echo "wasm_long_native_s $long_native"
echo "wasm_long_node_s $long_node"
echo "wasm_start_native_s $start_native"
echo "wasm_start_node_s $start_node"
awk -v n="$long_native" -v w="$long_node" 'BEGIN { printf "wasm_ratio %.2f\n", w / n }'
# The same with each side's start-up taken off: what the session itself costs.
awk -v n="$long_native" -v w="$long_node" -v sn="$start_native" -v sw="$start_node" \
  'BEGIN { printf "wasm_ratio_after_start %.2f\n", (w - sw) / (n - sn) }'
