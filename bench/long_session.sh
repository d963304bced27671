#!/usr/bin/env bash
# Prints a long headless script: TURNS list turns of 26 letters placed and taken out again.
# usage: bench/long_session.sh [TURNS]
turns=${1:-10}
echo "wait 11000"
for ((t = 0; t < turns; t++)); do
  echo "click 280 197"
  echo "wait 300"
  for ((i = 0; i < 26; i++)); do
    echo "click $((50 + 50 * (i % 10) + 22)) $((405 + 25 * (i / 10) + 12))"
    echo "wait 200"
    echo "click $((20 + 22 * i)) $((100 + (i * 37) % 240))"
    echo "wait 300"
  done
  for ((i = 25; i >= 0; i--)); do
    echo "click $((50 + 50 * (i % 10) + 22)) $((405 + 25 * (i / 10) + 12))"
    echo "wait 20000"
  done
  echo "key ESC"
  echo "wait 300"
  echo "key x"
  echo "wait 300"
done
echo "click 280 197"
echo "wait 300"
echo "key ESC"
echo "wait 300"
echo "key ENTER"
echo "wait 3000"
echo "key x"
