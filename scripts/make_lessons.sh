#!/usr/bin/env bash
# Records the lessons the page's shelf ships (web/lessons/NAME-LANG.movie) with the harness,
# from their scripts (web/lessons/NAME.txt), once in each language. Needs the native build
# (build/); run it again when a change of the program makes a lesson leave its path (the
# test Lessons.ReplayToTheirEnd says so).
# usage: scripts/make_lessons.sh [BUILD_DIR]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
run=$(cd "${1:-$root/build}/run" && pwd)
for script in "$root"/web/lessons/*.txt; do
  name=$(basename "$script" .txt)
  for lang in es en; do
    movie=$root/web/lessons/$name-$lang.movie
    # The harness stops the program at the script's end (exit 3): the lesson ends there.
    status=0
    (cd "$run" && ./trivanta-headless --script "$script" --lang "$lang" --grace 0 \
      --record "$movie" >/dev/null) || status=$?
    if [[ $status -ne 3 ]]; then
      echo "make_lessons: $name ($lang) ended with exit $status, not at the script's end" >&2
      exit 1
    fi
    echo "recorded $movie"
  done
done
