#!/usr/bin/env bash
# The window's input latency: 200 pointer moves and 200 zero-length clicks sent through
# XTest to the full-screen window under Xvfb, each timed to the first frame that shows
# it; prints the median and the worst of each ("name value" lines, milliseconds).
# usage: bench/measure_input_latency.sh RUN_DIR INPUT_LATENCY_EXE [HOVERS CLICKS]
set -euo pipefail
run_dir=$(cd "$1" && pwd)
tool=$(realpath "$2")
work=$(mktemp -d)
trap 'kill "${app:-}" "${xvfb:-}" 2>/dev/null || true; rm -rf "$work"' EXIT
cp "$run_dir"/*.icc "$run_dir"/*.fcc "$work"/

source "$(dirname "$0")/virtual_display.sh"
log=$work/events.log
(cd "$work" && SDL_AUDIODRIVER=dummy TRIVANTA_EVENT_LOG=$log exec "$run_dir/trivanta" --fullscreen >/dev/null) &
app=$!
await_event "$log" "file-created ventana.tmp" || true
sleep 1
"$tool" "${3:-200}" "${4:-200}"
[[ -n "${SHOW_LOG:-}" ]] && tail -n 12 "$log" >&2
true
