#!/usr/bin/env bash
# Plays one end-to-end script in the native harness and in the WebAssembly one, each in a
# scratch folder with the program's data files, and fails unless both exit alike and write
# exactly the same files (PNG shots left out: the two builds encode them with different
# compressors).
# usage: web/same_as_native.sh NATIVE_RUN_DIR WASM_HARNESS_JS SCRIPT GRACE_MS
set -euo pipefail
native_run=$1 wasm_js=$2 script=$3 grace=$4
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
for side in native wasm; do
  mkdir -p "$work/$side"
  cp "$native_run"/*.icc "$native_run"/*.fcc "$work/$side/"
done
native_code=0 wasm_code=0
(cd "$work/native" && "$native_run/trivanta-headless" --script "$script" --log log.txt \
   --grace "$grace" >stdout.txt 2>stderr.txt) || native_code=$?
(cd "$work/wasm" && node "$wasm_js" --script "$script" --log log.txt --grace "$grace" \
   >stdout.txt 2>stderr.txt) || wasm_code=$?
if [[ $native_code -eq $wasm_code ]] && diff -r -x '*.png' "$work/native" "$work/wasm" >/dev/null; then
  echo "the WebAssembly harness wrote the same files (exit $native_code)"
else
  echo "exit $native_code against $wasm_code, or different files:"
  diff -rq -x '*.png' "$work/native" "$work/wasm" || true
  exit 1
fi
