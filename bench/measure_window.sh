#!/usr/bin/env bash
# Plays one session of the program in a real SDL window under Xvfb, driven by xdotool, and
# prints what it measured as "name value" lines:
#   intro_s         start of the program to the end of the intro's fade
#   intro_fade_s    the intro's fade alone (end of the last step tone to the mode change)
#   idle_main_cpu   CPU share of the idle program on the main screen, in percent
#   exit_fade_s     the closing fade (the question answered to text mode)
#   exit_cpu        CPU share while the exit screen waits for a key, in percent
# usage: bench/measure_window.sh RUN_DIR
set -euo pipefail
run_dir=$(cd "$1" && pwd)
work=$(mktemp -d)
trap 'kill "${app:-}" "${xvfb:-}" 2>/dev/null || true; rm -rf "$work"' EXIT
cp "$run_dir"/*.icc "$run_dir"/*.fcc "$work"/

display=:$((90 + RANDOM % 100))
Xvfb "$display" -screen 0 1280x1024x24 -nolisten tcp >/dev/null 2>&1 &
xvfb=$!
export DISPLAY=$display
sleep 1

log=$work/events.log
(cd "$work" && SDL_AUDIODRIVER=dummy TRIVANTA_EVENT_LOG=$log exec "$run_dir/enlaces" >/dev/null) &
app=$!

wait_for() {  # waits until the log has $2 lines matching $1
  for _ in $(seq 1 600); do
    [[ $(grep -c -- "$1" "$log" 2>/dev/null || true) -ge $2 ]] && return 0
    sleep 0.05
  done
  echo "timed out waiting for '$1'" >&2
  exit 1
}
cpu_ticks() { awk '{print $14 + $15}' "/proc/$app/stat"; }
cpu_share() {  # CPU percent of the program over $1 seconds
  local hz t0 t1
  hz=$(getconf CLK_TCK)
  t0=$(cpu_ticks)
  sleep "$1"
  t1=$(cpu_ticks)
  awk -v a="$t0" -v b="$t1" -v hz="$hz" -v s="$1" 'BEGIN { printf "%.1f", (b - a) * 100 / hz / s }'
}
ms_of() { grep -- "$1" "$log" | sed -n "${2}p" | cut -d' ' -f1; }
seconds() { awk -v a="$1" -v b="$2" 'BEGIN { printf "%.2f", (b - a) / 1000 }'; }

wait_for "mode graphics" 2
start=$(ms_of "mode graphics" 1)
reopened=$(ms_of "mode graphics" 2)
last_step=$(awk -v t="$reopened" '$2 == "silence" && $1 <= t { last = $1 } END { print last }' "$log")
echo "intro_s $(seconds "$start" "$reopened")"
echo "intro_fade_s $(seconds "$last_step" "$reopened")"

sleep 1
window=$(xdotool search --name '^Trivanta$' | head -1)
eval "$(xdotool getwindowgeometry --shell "$window")"
click_at() {
  xdotool mousemove $((X + $1)) $((Y + $2))
  sleep 0.3
  xdotool click 1
}
click_at 600 40    # a bare X server gives the window its focus with a first click
sleep 0.3
click_at 280 197   # "Aceptar"
wait_for "file-deleted ventana.tmp" 1
xdotool mousemove $((X + 320)) $((Y + 300))
sleep 1
echo "idle_main_cpu $(cpu_share 5)"

xdotool key Escape
wait_for "file-created borrame.tmp" 1
sleep 0.5
xdotool key Return
wait_for "mode text" 1
asked=$(grep -- "file-deleted borrame.tmp" "$log" | tail -1 | cut -d' ' -f1)
echo "exit_fade_s $(seconds "$asked" "$(ms_of "mode text" 1)")"
sleep 0.5
echo "exit_cpu $(cpu_share 5)"
xdotool key x
wait "$app"
echo "exit_code $?"
app=
