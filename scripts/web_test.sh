#!/usr/bin/env bash
# Tests of the web version: the headless harness built to WebAssembly must write exactly the
# same dumps, logs and output as the native one for every end-to-end script, and the site
# must hold just what a server needs (the ctests of the web-headless and web-page presets);
# the page must play in Chromium, Firefox ESR and WebKitGTK (each engine's run timed; a
# session that hangs or whose engine dies is tried once more, and said so), and the web's own
# audit must find nothing to fault in its accessibility and practices. Needs the native
# build (build/).
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup_web.sh
scripts/build_web.sh headless
scripts/build_web.sh page

ctest --preset web-headless -j "$(nproc)"
ctest --preset web-page
# One table of lesson files over the harness, the window and the page's export (in Node.js,
# on the page's module just built): all three take and refuse the same files.
ctest --preset release -R '^LessonHosts\.'

passed=0 failed=0
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
site=$work/site
cmake --install build-web --prefix "$site" >/dev/null

mkdir -p "$work/english"
(cd build/run && ./trivanta-headless --script "$OLDPWD/web/english_dumps.txt" --lang en \
  --out "$work/english" >/dev/null)
# The conformance sessions replay the page's movies in the native harness, in a folder of
# their own with the program's data files.
mkdir -p "$work/conformance/data"
cp build/run/*.icc build/run/*.fcc "$work/conformance/data/"
# in_engine ENGINE WHAT COMMAND...: runs a browser test in ENGINE (WebKit on a virtual
# display of its own), bounded (WEB_TEST_RUN_LIMIT seconds, 20 minutes unless set); a run
# that timed out or lost its engine is run once more.
in_engine() {
  local engine=$1 what=$2 log=$work/$1-$RANDOM.log status start
  shift 2
  local display=()
  [[ $engine == webkit ]] && display=(xvfb-run -a -s "-screen 0 1600x1200x24")
  for attempt in 1 2; do
    start=$SECONDS
    status=0
    ENGINE=$engine timeout --kill-after=30 "${WEB_TEST_RUN_LIMIT:-1200}" "${display[@]}" "$@" >"$log" 2>&1 || status=$?
    cat "$log"
    echo "$engine: $what took $((SECONDS - start)) s"
    if [[ $attempt -eq 1 && $status -ne 0 ]] &&
       { [[ $status -eq 124 || $status -eq 137 ]] ||
         grep -qE 'hung:|Connection closed|Target closed|invalid session id|session not created|ECONNREFUSED' "$log"; }; then
      echo "$engine: $what hung or lost its engine (exit $status): trying it once more"
      continue
    fi
    break
  done
  if [[ $status -eq 0 ]]; then passed=$((passed + 1)); else failed=$((failed + 1)); fi
}
for engine in chromium firefox webkit; do
  # Chromium's run also keeps the page's recording, played again in the harness below.
  RECORDING_OUT=$([[ $engine == chromium ]] && echo "$work/page_recording.txt") \
    HARNESS=$PWD/build/run/trivanta-headless HARNESS_DATA=$work/conformance/data \
    HARNESS_WORK=$work/conformance \
    in_engine "$engine" "the browser test" node web/browser_test.mjs "$site/index.html" "$work/english"
  # The lesson player: a shipped lesson played, paused, stepped, sought and taken over, its
  # screens against the harness's.
  in_engine "$engine" "the player test" node web/player_test.mjs "$site" "$PWD/build/run/trivanta-headless" \
    "$work/conformance/data" "$work/conformance"
done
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
# The web's own audit of the deployable folder: accessibility and best practices at 100 (the
# performance score varies with the machine's load: bench/run.sh reports it).
audited=0
web/lighthouse_test.sh "$site" >"$work/lighthouse.txt" 2>&1 || audited=$?
sed 's/^/     /' "$work/lighthouse.txt"
if [[ $audited -eq 0 ]]; then
  echo "ok   the audit scores accessibility and best practices 100 on the mobile profile"
  passed=$((passed + 1))
else
  echo "FAIL the audit scores accessibility or best practices below 100 on the mobile profile"
  failed=$((failed + 1))
fi
echo "web: $passed passed, $failed failed"
[[ $failed -eq 0 ]]
