#!/usr/bin/env bash
# Plays one session of a window program under Xvfb, driven by xdotool, and measures in
# each state it passes through the CPU share of the whole process (all its threads' time
# on a CPU, from /proc/PID/task/*/schedstat) and the wake-ups a second of its main thread
# (its context switches), three samples each, printed as
#   STATE CPU_PERCENT_MEDIAN WAKEUPS_MEDIAN CPU_MIN CPU_MAX
# States: intro_walk, intro_fade, dialog, main_screen, pointer_moving, message_box,
# closing_fade, exit_screen.
# usage: bench/measure_states.sh ENLACES RUN_DIR
set -euo pipefail
exe=$(realpath "$1")
run_dir=$(cd "$2" && pwd)
work=$(mktemp -d)
trap 'kill "${mover:-}" "${app:-}" "${xvfb:-}" 2>/dev/null || true; rm -rf "$work"' EXIT
cp "$run_dir"/*.icc "$run_dir"/*.fcc "$work"/

source "$(dirname "$0")/virtual_display.sh"
log=$work/events.log
(cd "$work" && SDL_AUDIODRIVER=dummy TRIVANTA_EVENT_LOG=$log exec "$exe" >/dev/null 2>&1) &
app=$!

wait_for() {  # until the log has $2 lines matching $1
  for _ in $(seq 1 1200); do
    [[ $(grep -c -- "$1" "$log" 2>/dev/null || true) -ge $2 ]] && return 0
    sleep 0.02
  done
  echo "timed out waiting for '$1'" >&2
  exit 1
}
cpu_ns() { cat /proc/"$app"/task/*/schedstat 2>/dev/null | awk '{s += $1} END {print s}'; }
switches() { awk '/ctxt_switches/ {s += $2} END {print s}' "/proc/$app/task/$app/status"; }
# Three samples of $2 seconds: "STATE cpu% wakeups/s min max".
measure() {
  local state=$1 seconds=$2 cpus=() wakes=()
  for _ in 1 2 3; do
    local t0 c0 t1 c1
    t0=$(cpu_ns) c0=$(switches)
    sleep "$seconds"
    t1=$(cpu_ns) c1=$(switches)
    cpus+=("$(awk -v a="$t0" -v b="$t1" -v s="$seconds" 'BEGIN {printf "%.2f", (b - a) / 1e7 / s}')")
    wakes+=("$(awk -v a="$c0" -v b="$c1" -v s="$seconds" 'BEGIN {printf "%.0f", (b - a) / s}')")
  done
  local sorted_cpu sorted_wake
  sorted_cpu=$(printf '%s\n' "${cpus[@]}" | sort -g)
  sorted_wake=$(printf '%s\n' "${wakes[@]}" | sort -g)
  echo "$state $(sed -n 2p <<<"$sorted_cpu") $(sed -n 2p <<<"$sorted_wake") $(sed -n 1p <<<"$sorted_cpu") $(sed -n 3p <<<"$sorted_cpu")"
}
click_at() {
  xdotool mousemove $((X + $1)) $((Y + $2)) sleep 0.2 click 1 sleep 0.2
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
xdotool mousemove $((X + 320)) $((Y + 300))
sleep 0.5
measure dialog 1
click_at 280 197               # "Aceptar": a plain Sencilla list
wait_for "file-deleted ventana.tmp" 1
xdotool mousemove $((X + 320)) $((Y + 300))
sleep 1
measure main_screen 1
(
  while true; do
    for x in $(seq 60 25 560); do xdotool mousemove $((X + x)) $((Y + 417)); sleep 0.02; done
  done
) &
mover=$!
sleep 0.5
measure pointer_moving 1
kill "$mover"
mover=
xdotool mousemove $((X + 320)) $((Y + 300))
sleep 0.3
xdotool key Escape             # the empty list ends its turn: "another list?"
wait_for "file-created borrame.tmp" 1
sleep 1
measure message_box 1
click_at 355 217               # "CANCELAR": the closing fade
measure closing_fade 0.5
wait_for "mode text" 1
sleep 0.5
measure exit_screen 1
xdotool key x
wait "$app" || true
app=
