#!/usr/bin/env bash
# The intro's tones and pauses as the real window plays them: the program runs under Xvfb
# with SDL's disk audio driver, which writes the stream the device would play to a file,
# a buffer at a time with a pause between (10 ms buffers every 10 ms: real time). The
# stream is taken until the intro's fade has ended, and bench/tone_lengths.py finds every
# tone and pause in it from the samples.
# Once idle, once with a busy loop on every core (at the program's own priority).
# Prints "name value" lines, each name prefixed with idle_ or load_:
#   tones, unsplit                    tones measured, step pairs too close in pitch to split
#   tone_{min,median,max}_ms          the tones' lengths (the program makes each 50 ms)
#   pause_{min,median,max}_ms, pauses the silences between the steps
# usage: bench/measure_tones.sh PROGRAM RUN_DIR [DELAY_MS]
#   the window program, the pictures' folder, and the driver's pause between buffers: 10
#   for 10 ms buffers; a program with other buffers needs the nearest pause that does not
#   run ahead of real time (11 for 512 samples at 48 kHz), or its changes come too late.
set -euo pipefail
exe=$(realpath "$1")
run_dir=$(cd "$2" && pwd)
delay_ms=${3:-10}
here=$(cd "$(dirname "$0")" && pwd)
work=$(mktemp -d)
busy=()
stop_busy() {
  for pid in "${busy[@]}"; do kill "$pid" 2>/dev/null || true; done
  busy=()
}
trap 'stop_busy; kill "${app:-}" "${xvfb:-}" 2>/dev/null || true; rm -rf "$work"' EXIT
cp "$run_dir"/*.icc "$run_dir"/*.fcc "$work"/

source "$here/virtual_display.sh"

# Plays the intro and writes the stream to $work/$1.raw.
play_intro() {
  local log=$work/$1.log
  rm -f "$log"
  (cd "$work" && SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE="$work/$1.raw" SDL_DISKAUDIODELAY=$delay_ms \
    TRIVANTA_EVENT_LOG=$log exec "$exe" >/dev/null 2>&1) &
  app=$!
  # The second entry into graphics ends the intro's fade.
  for _ in $(seq 1 600); do
    [[ $(grep -c 'mode graphics' "$log" 2>/dev/null || true) -ge 2 ]] && break
    sleep 0.05
  done
  kill "$app"
  wait "$app" || true
  app=
}

play_intro idle
for _ in $(seq 1 "$(nproc)"); do
  (while :; do :; done) &
  busy+=($!)
done
play_intro load
stop_busy

for run in idle load; do
  python3 "$here/tone_lengths.py" "$work/$run.raw" | sed "s/^/${run}_/"
done
