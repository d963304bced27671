#!/usr/bin/env bash
# Tests of the web version: the headless harness built to WebAssembly must write exactly the
# same dumps, logs and output as the native one for every end-to-end script (PNG shots are
# left out: the two builds encode them with different compressors), and the page must play
# in Chromium. Needs the native build (build/).
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup_web.sh
scripts/build_web.sh headless
scripts/build_web.sh page

passed=0 failed=0
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
run_both() {  # name script-file grace
  local name=$1 script=$2 grace=$3
  for side in native wasm; do
    mkdir -p "$work/$name/$side"
    cp build/run/*.icc build/run/*.fcc "$work/$name/$side/"
  done
  local native_code=0 wasm_code=0
  (cd "$work/$name/native" && "$OLDPWD/build/run/trivanta-headless" --script "$script" --log log.txt \
     --grace "$grace" >stdout.txt 2>stderr.txt) || native_code=$?
  (cd "$work/$name/wasm" && node "$OLDPWD/build-wasm/trivanta-headless.js" --script "$script" \
     --log log.txt --grace "$grace" >stdout.txt 2>stderr.txt) || wasm_code=$?
  if [[ $native_code -eq $wasm_code ]] && diff -r -x '*.png' "$work/$name/native" "$work/$name/wasm" >/dev/null; then
    echo "ok   $name: the WebAssembly harness wrote the same files (exit $native_code)"
    passed=$((passed + 1))
  else
    echo "FAIL $name: exit $native_code against $wasm_code, or different files:"
    diff -rq -x '*.png' "$work/$name/native" "$work/$name/wasm" || true
    failed=$((failed + 1))
  fi
}
for script in tests/e2e/*.txt; do
  run_both "$(basename "$script" .txt)" "$PWD/$script" 2000
done
run_both "stopped-in-dialog" "$PWD/tests/e2e/sencilla_plana.txt" 0

# The deployable site: exactly the files a static web server needs, and the browser test
# plays the page from there.
site=$work/site
cmake --install build-web --prefix "$site" >/dev/null
expected="favicon.png icon-192.png icon-512.png icon-maskable-512.png index.html manifest.webmanifest sw.js"
if [[ $(cd "$site" && find . -type f -printf '%P\n' | sort | paste -sd' ') == "$expected" ]]; then
  echo "ok   the site holds the page, manifest, service worker and icons, and nothing else"
  passed=$((passed + 1))
else
  echo "FAIL the site holds: $(cd "$site" && find . -type f -printf '%P ')"
  failed=$((failed + 1))
fi

mkdir -p "$work/english"
(cd build/run && ./trivanta-headless --script "$OLDPWD/web/english_dumps.txt" --lang en \
  --out "$work/english" >/dev/null)
# The conformance sessions replay the page's movies in the native harness, in a folder of
# their own with the program's data files.
mkdir -p "$work/conformance/data"
cp build/run/*.icc build/run/*.fcc "$work/conformance/data/"
if RECORDING_OUT=$work/page_recording.txt HARNESS=$PWD/build/run/trivanta-headless \
   HARNESS_DATA=$work/conformance/data HARNESS_WORK=$work/conformance \
   node web/browser_test.mjs "$site/index.html" "$work/english"; then
  passed=$((passed + 1))
else
  failed=$((failed + 1))
fi
# The page's recording (made up to the question at the end of its first turn) plays the
# same session in the native harness: the question is on the screen at its end.
if [[ -f $work/page_recording.txt ]]; then
  { cat "$work/page_recording.txt"; echo "dump end.bin"; } >"$work/page_again.txt"
  (cd build/run && ./trivanta-headless --script "$work/page_again.txt" --grace 0 \
    --out "$work" >/dev/null) || true
  if [[ -f $work/end.bin ]] && [[ $(od -An -tu1 -j $((240 * 640 + 300)) -N1 "$work/end.bin" | tr -d ' ') == 7 ]]; then
    echo "ok   the page's recording plays the same session in the harness (the question at its end)"
    passed=$((passed + 1))
  else
    echo "FAIL the page's recording does not play the same session in the harness"
    failed=$((failed + 1))
  fi
fi
echo "web: $passed passed, $failed failed"
[[ $failed -eq 0 ]]
