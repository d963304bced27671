#!/usr/bin/env bash
# The seek time of the window's lesson player over a 10-minute lesson (the one
# bench/measure_seek.sh records for the page): the full-screen window under Xvfb plays it,
# and bench/window_seek clicks its timeline, as
#   lesson_ms MS
#   seek FROM TO WALL_MS back|forward    (each seek)
#   seek_back_median_ms ...              (and the worst, and those of seeks forward)
# usage: bench/measure_window_seek.sh RUN_DIR WINDOW_SEEK_EXE [ROUNDS]
set -euo pipefail
run=$(cd "$1" && pwd)
tool=$(realpath "$2")
bench=$(cd "$(dirname "$0")" && pwd)
work=$(mktemp -d)
trap 'kill "${app:-}" "${xvfb:-}" 2>/dev/null || true; rm -rf "$work"' EXIT
cp "$run"/*.icc "$run"/*.fcc "$work"/
{ "$bench/long_session.sh" 1 | head -n -9; echo "wait 60000"; } >"$work/lesson.txt"
(cd "$run" && ./trivanta-headless --script "$work/lesson.txt" --grace 0 --record "$work/lesson.movie" \
  >/dev/null) || [[ $? -eq 3 ]]
end=$(awk '$3 == "end" { print $1 }' "$work/lesson.movie")
echo "lesson_ms $end"

source "$bench/virtual_display.sh"
log=$work/events.log
(cd "$work" && SDL_AUDIODRIVER=dummy TRIVANTA_EVENT_LOG=$log exec "$run/trivanta" --fullscreen \
  --play "$work/lesson.movie" >/dev/null) &
app=$!
await_event "$log" "mode graphics" || true
sleep 1
"$tool" "$end" "${3:-5}"
