#!/usr/bin/env bash
# Plays one session of the window program on an Xvfb screen of a given size, in a window or
# full screen, driven by xdotool, and prints per state the CPU share of the whole process
# (all its threads' time on a CPU, from /proc/PID/task/*/schedstat: nanoseconds, where the
# ticks of /proc/PID/stat would round a 2 s span to 0.5 %), three samples of a fixed span:
#   STATE CPU_PERCENT_MEDIAN CPU_MIN CPU_MAX
# then the threads at the exit screen and the peak memory of the whole session:
#   threads N
#   vmhwm_kb N
# States: intro_walk, intro_fade, dialog, main_screen, pointer_moving, message_box,
# closing_fade, exit_screen.
# usage: bench/measure_screen.sh EXE RUN_DIR WIDTHxHEIGHT window|fullscreen
set -euo pipefail
picture_at=$(cd "$(dirname "$0")/.." && pwd)/build/bench/picture_at
exe=$(realpath "$1")
run_dir=$(cd "$2" && pwd)
screen=$3
mode=$4
work=$(mktemp -d)
trap 'kill "${mover:-}" "${app:-}" "${xvfb:-}" 2>/dev/null || true; rm -rf "$work"' EXIT
cp "$run_dir"/*.icc "$run_dir"/*.fcc "$work"/
options=()
[[ $mode == fullscreen ]] && options+=(--fullscreen)

display=:$((90 + RANDOM % 100))
Xvfb "$display" -screen 0 "${screen}x24" -nolisten tcp >/dev/null 2>&1 &
xvfb=$!
export DISPLAY=$display
sleep 1
log=$work/events.log
(cd "$work" && SDL_AUDIODRIVER=dummy TRIVANTA_EVENT_LOG=$log exec "$exe" "${options[@]}" \
   >/dev/null 2>&1) &
app=$!

seen() { [[ $(grep -c -- "$1" "$log" 2>/dev/null || true) -ge $2 ]]; }
wait_for() {  # until the log has $2 lines matching $1
  for _ in $(seq 1 1200); do
    seen "$1" "$2" && return 0
    sleep 0.02
  done
  echo "timed out waiting for '$1'" >&2
  exit 1
}
cpu_ns() { cat /proc/"$app"/task/*/schedstat 2>/dev/null | awk '{s += $1} END {print s}'; }
measure() {  # STATE SECONDS: three samples, "STATE median min max"
  local state=$1 seconds=$2 cpus=()
  for _ in 1 2 3; do
    local c0 c1
    c0=$(cpu_ns)
    sleep "$seconds"
    c1=$(cpu_ns)
    cpus+=("$(awk -v a="$c0" -v b="$c1" -v s="$seconds" 'BEGIN {printf "%.2f", (b - a) / 1e7 / s}')")
  done
  local sorted
  sorted=$(printf '%s\n' "${cpus[@]}" | sort -g)
  echo "$state $(sed -n 2p <<<"$sorted") $(sed -n 1p <<<"$sorted") $(sed -n 3p <<<"$sorted")"
}
# The picture stands in the window as the program lays it out (this build's picture_at
# asks its rule). at PX PY prints the screen position of picture pixel (PX, PY).
at() {
  local ax ay
  read -r ax ay < <("$picture_at" "$WIDTH" "$HEIGHT" "$1" "$2")
  echo "$((X + ax)) $((Y + ay))"
}
# shellcheck disable=SC2046
point_at() { xdotool mousemove $(at "$1" "$2"); }
click_at() { point_at "$1" "$2"; sleep 0.2; xdotool click 1; sleep 0.2; }
# A click at PX PY until the log has a line matching EVENT (a click can be lost on a
# loaded machine, while the program is still drawing).
click_until() {
  for _ in 1 2 3 4 5; do
    click_at "$1" "$2"
    for _ in $(seq 1 50); do seen "$3" 1 && return 0; sleep 0.04; done
  done
  echo "no '$3' after five clicks" >&2
  exit 1
}

wait_for "mode graphics" 1
sleep 1.5
measure intro_walk 1
wait_for "silence" 62          # the last steps of the walk: the fade follows
wait_for "silence" 64
sleep 0.1
measure intro_fade 0.5
wait_for "file-created ventana.tmp" 1
sleep 1
window=$(xdotool search --sync --pid "$app" --name '^Trivanta$' | head -1)
eval "$(xdotool getwindowgeometry --shell "$window")"
point_at 320 300
sleep 0.5
measure dialog 2
click_until 280 197 "file-deleted ventana.tmp"  # "Aceptar": a plain Sencilla list
point_at 320 300
sleep 1
measure main_screen 2
(
  while true; do
    for x in $(seq 60 25 560); do point_at "$x" 417; sleep 0.02; done
  done
) &
mover=$!
sleep 0.5
measure pointer_moving 1
kill "$mover"
mover=
point_at 320 300
sleep 0.3
xdotool key Escape             # the empty list ends its turn: "another list?"
wait_for "file-created borrame.tmp" 1
sleep 1
measure message_box 2
point_at 355 217               # "CANCELAR": the closing fade
sleep 0.2
xdotool click 1
measure closing_fade 0.5
wait_for "mode text" 1
sleep 0.5
measure exit_screen 2
echo "threads $(ls /proc/"$app"/task | wc -l)"
echo "vmhwm_kb $(awk '/VmHWM/ {print $2}' "/proc/$app/status")"
xdotool key x
wait "$app" || true
app=
