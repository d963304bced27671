#!/usr/bin/env bash
# Builds a WebAssembly target with Debian's emscripten, through its preset of
# CMakePresets.json: "page" (web-page: build-web/index.html) or "headless" (web-headless:
# build-wasm/trivanta-headless.js for Node.js). Needs the native build first.
set -euo pipefail
cd "$(dirname "$0")/.."
target=${1:-page}
# The optimizer needs the acorn module, which Debian keeps in its own node module folder.
export NODE_PATH=/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}
log=$(mktemp)
trap 'rm -f "$log"' EXIT
if ! { emcmake cmake --preset "web-$target" && cmake --build --preset "web-$target" -j "$(nproc)"; } >"$log" 2>&1; then
  cat "$log" >&2
  echo "web build failed" >&2
  exit 1
fi
