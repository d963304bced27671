#!/usr/bin/env bash
# The shipped lessons still play: each movie in the lessons folder replays in the harness
# to its end without leaving its path (exit 3, stopped at the movie's end, not 2), and its
# last screen is the one its script reaches in the same language today. The shelf's index
# names every movie there, and only files that are there.
# usage: tests/lessons_replay.sh HARNESS RUN_DIR LESSONS_DIR
set -euo pipefail
harness=$1 run=$2 lessons=$3
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failed=0
shopt -s nullglob
movies=("$lessons"/*.movie)
if [[ ${#movies[@]} -eq 0 ]]; then
  echo "no lesson in $lessons"
  exit 1
fi
for movie in "${movies[@]}"; do
  base=$(basename "$movie" .movie)
  name=${base%-*} lang=${base##*-}
  { cat "$lessons/$name.txt"; echo "dump $work/script.bin"; } >"$work/script.txt"
  # A lesson's picture takes a plain name, written in the output folder.
  { cat "$movie"; echo "dump movie.bin"; } >"$work/movie.txt"
  (cd "$run" && "$harness" --script "$work/script.txt" --lang "$lang" --grace 0 >/dev/null) || true
  status=0
  (cd "$run" && "$harness" --script "$work/movie.txt" --lang "$lang" --out "$work" \
    >/dev/null 2>"$work/err") ||
    status=$?
  if [[ $status -ne 3 ]]; then
    echo "FAIL $base: the replay ended with exit $status: $(cat "$work/err")"
    failed=1
  elif ! cmp -s "$work/script.bin" "$work/movie.bin"; then
    echo "FAIL $base: its last screen is not the one its script reaches (scripts/make_lessons.sh)"
    failed=1
  else
    echo "ok   $base"
  fi
  rm -f "$work/script.bin" "$work/movie.bin"
done
python3 - "$lessons" <<'PY' || failed=1
import json, os, sys
folder = sys.argv[1]
listed = [l["file"] for l in json.load(open(os.path.join(folder, "index.json")))["lessons"]]
there = sorted(f for f in os.listdir(folder) if f.endswith(".movie"))
missing = sorted(set(there) - set(listed)) + sorted(set(listed) - set(there))
if missing or len(listed) != len(set(listed)):
    print("FAIL the index and the folder's movies differ:", ", ".join(missing) or "a file twice")
    sys.exit(1)
print("ok   the index names every lesson once")
PY
exit $failed
