#!/usr/bin/env bash
# The window's start to its first frame, full screen on a private 1920 x 1080 Xvfb screen:
# RUNS starts of EXE (bench/start_to_frame times each), with a cache folder of its own that
# the first start finds empty.
# usage: bench/measure_start.sh EXE RUN_DIR START_TO_FRAME_EXE [RUNS]
set -euo pipefail
exe=$(realpath "$1")
run_dir=$(cd "$2" && pwd)
tool=$(realpath "$3")
work=$(mktemp -d)
trap 'kill "${xvfb:-}" 2>/dev/null || true; rm -rf "$work"' EXIT
cp "$run_dir"/*.icc "$run_dir"/*.fcc "$work"/
display=:$((90 + RANDOM % 100))
Xvfb "$display" -screen 0 1920x1080x24 -nolisten tcp >/dev/null 2>&1 &
xvfb=$!
export DISPLAY=$display
sleep 1
cd "$work"
XDG_CACHE_HOME=$work/cache SDL_AUDIODRIVER=dummy "$tool" "${4:-15}" "$exe" --fullscreen
