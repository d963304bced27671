#!/usr/bin/env bash
# Remakes the README's pictures: runs the end-to-end scripts in the headless harness and
# keeps the shots they take, takes the tour of scripts/tour.txt in each language into
# docs/es/ and docs/en/, makes the two animated GIFs of scripts/gif_*.txt, and copies the
# contact sheet the build makes.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/build.sh
out=docs
mkdir -p "$out"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
for script in sencilla_plana sencilla_circular doble pila_cola; do
  rm -rf "$work"/*
  cp build/run/*.icc build/run/*.fcc "$work"/
  top=$PWD
  (cd "$work" && "$top/build/run/trivanta-headless" --script "$top/tests/e2e/$script.txt" >/dev/null)
  for shot in "$work"/*.png; do
    [[ -e "$shot" ]] && cp "$shot" "$out/${script}-$(basename "$shot")"
  done
done
# Every dialog, message and screen with a text, in each language.
for lang in es en; do
  mkdir -p "$out/$lang"
  (cd build/run && ./trivanta-headless --script "$PWD/../../scripts/tour.txt" --lang "$lang" \
    --out "$PWD/../../$out/$lang" >/dev/null)
done
# Two short animations, from the first list on: a removal walk, a stack and queue round.
for gif in walk stack_queue; do
  (cd build/run && ./trivanta-headless --script "$PWD/../../scripts/gif_$gif.txt" \
    --gif "$PWD/../../$out/$gif.gif" --from 11300 --grace 0 >/dev/null) || [[ $? -eq 3 ]]
  size=$(stat -c %s "$out/$gif.gif")
  [[ $size -lt 1048576 ]] || { echo "$out/$gif.gif is $size bytes, over 1 MiB" >&2; exit 1; }
done
cp build/contact_sheet.png "$out/contact_sheet.png"
ls "$out"
