#!/usr/bin/env bash
# The seek time of the page's lesson player over a 10-minute lesson: records the lesson with
# the native harness (one turn of bench/long_session.sh, 26 letters in and out, then a minute
# at the closing question), prints how long the native harness takes to replay all of it,
# then the page's seeks (bench/measure_seek.mjs), as
#   lesson_ms MS
#   native_replay_ms MS           (median of five)
#   seek FROM TO WALL_MS KIND     (each seek of the page)
# usage: bench/measure_seek.sh RUN_DIR PAGE.html
set -euo pipefail
run=$(cd "$1" && pwd)
page=$(cd "$(dirname "$2")" && pwd)/$(basename "$2")
bench=$(cd "$(dirname "$0")" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
{ "$bench/long_session.sh" 1 | head -n -9; echo "wait 60000"; } >"$work/lesson.txt"
(cd "$run" && ./trivanta-headless --script "$work/lesson.txt" --grace 0 --record "$work/lesson.movie" \
  >/dev/null) || [[ $? -eq 3 ]]
echo "lesson_ms $(awk '$3 == "end" { print $1 }' "$work/lesson.movie")"
times=()
for _ in 1 2 3 4 5; do
  start=$(date +%s%N)
  (cd "$run" && ./trivanta-headless --script "$work/lesson.movie" >/dev/null) || true
  times+=($((($(date +%s%N) - start) / 1000000)))
done
echo "native_replay_ms $(printf '%s\n' "${times[@]}" | sort -n | sed -n 3p)"
node "$bench/measure_seek.mjs" "$page" "$work/lesson.movie"
