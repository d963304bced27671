#!/usr/bin/env bash
# Plays two sessions of the program in a real SDL window under Xvfb, driven by xdotool,
# and prints what it measured as "name value" lines:
#   intro_s        program start to the end of the intro's fade
#   intro_fade_s   the intro's fade alone (end of the last step tone to graphics re-opened)
#   idle_main_cpu  CPU share of the idle program on the main screen, percent
#   walk10_s       a removal walk over 10 nodes (click on the letter to the next redraw's end)
#   close_code     exit code after Ctrl+C (SIGINT) in the middle of a message box
#   close_left     screen-piece files left behind by that stop
#   exit_fade_s    the closing fade (the question answered to text mode)
#   exit_cpu       CPU share while the exit screen waits for a key, percent
#   peak_rss_kb    peak memory of the second session
#   exit_code      exit code of the second session
# usage: bench/measure_window.sh RUN_DIR
set -euo pipefail
run_dir=$(cd "$1" && pwd)
work=$(mktemp -d)
trap 'kill "${app:-}" "${xvfb:-}" 2>/dev/null || true; rm -rf "$work"' EXIT
cp "$run_dir"/*.icc "$run_dir"/*.fcc "$work"/

source "$(dirname "$0")/virtual_display.sh"
log=$work/events.log

start_app() {
  rm -f "$log"
  (cd "$work" && SDL_AUDIODRIVER=dummy TRIVANTA_EVENT_LOG=$log exec "$run_dir/trivanta" >/dev/null) &
  app=$!
}
wait_for() {  # until the log has $2 lines matching $1
  for _ in $(seq 1 1200); do
    [[ $(grep -c -- "$1" "$log" 2>/dev/null || true) -ge $2 ]] && return 0
    sleep 0.05
  done
  echo "timed out waiting for '$1'" >&2
  exit 1
}
cpu_ticks() { awk '{print $14 + $15}' "/proc/$app/stat"; }
cpu_share() {  # CPU percent of the program over $1 seconds
  local t0 t1
  t0=$(cpu_ticks)
  sleep "$1"
  t1=$(cpu_ticks)
  awk -v a="$t0" -v b="$t1" -v hz="$(getconf CLK_TCK)" -v s="$1" \
    'BEGIN { printf "%.1f", (b - a) * 100 / hz / s }'
}
ms_of() { grep -- "$1" "$log" | sed -n "${2}p" | cut -d' ' -f1; }
last_ms_of() { grep -- "$1" "$log" | tail -1 | cut -d' ' -f1; }
seconds() { awk -v a="$1" -v b="$2" 'BEGIN { printf "%.2f", (b - a) / 1000 }'; }
find_window() {
  window=$(xdotool search --sync --pid "$app" --name '^Trivanta$' | head -1)
  eval "$(xdotool getwindowgeometry --shell "$window")"
  xdotool windowfocus --sync "$window" 2>/dev/null || true
  sleep 0.3
}
click_at() {
  xdotool mousemove $((X + $1)) $((Y + $2))
  sleep 0.25
  xdotool click 1
  sleep 0.25
}
letter_button() {  # centre of letter button $1 (0 = A)
  echo $((50 + 50 * ($1 % 10) + 22)) $((405 + 25 * ($1 / 10) + 12))
}

# Session 1: the intro, the idle main screen, a long removal walk, a stop from outside.
start_app
wait_for "mode graphics" 2
start=$(ms_of "mode graphics" 1)
reopened=$(ms_of "mode graphics" 2)
last_step=$(awk -v t="$reopened" '$2 == "silence" && $1 <= t { last = $1 } END { print last }' "$log")
echo "intro_s $(seconds "$start" "$reopened")"
echo "intro_fade_s $(seconds "$last_step" "$reopened")"
sleep 1
find_window
click_at 280 197   # "Aceptar"
wait_for "file-deleted ventana.tmp" 1
xdotool mousemove $((X + 320)) $((Y + 300))
sleep 1
echo "idle_main_cpu $(cpu_share 5)"
for i in $(seq 0 10); do
  # shellcheck disable=SC2046
  click_at $(letter_button "$i")
  click_at $((20 + 50 * i)) 200
done
before=$(grep -c "cursor-shape flecha" "$log")
# shellcheck disable=SC2046
click_at $(letter_button 10)   # K, the last of A..K: the figure visits B..K
xdotool key Escape             # waits in the buffer; its warning marks the end of the walk
wait_for "cursor-shape flecha" $((before + 1))
wait_for "file-created borrame.tmp" 1
echo "walk10_s $(seconds "$(last_ms_of "cursor-shape flecha")" "$(ms_of "file-created borrame.tmp" 1)")"
kill -INT "$app"   # as Ctrl+C in the terminal
set +e
wait "$app"
echo "close_code $?"
set -e
echo "close_left $(find "$work" -name '*.tmp' | wc -l)"

# Session 2: a key during the intro closes the dialog, ESC ends the empty list at once.
start_app
wait_for "mode graphics" 1
sleep 2
find_window
xdotool key Escape
wait_for "file-created borrame.tmp" 1
sleep 0.5
xdotool key Return
wait_for "mode text" 1
echo "exit_fade_s $(seconds "$(last_ms_of "file-deleted borrame.tmp")" "$(ms_of "mode text" 1)")"
sleep 0.5
echo "exit_cpu $(cpu_share 5)"
echo "peak_rss_kb $(awk '/VmHWM/ {print $2}' "/proc/$app/status")"
xdotool key x
set +e
wait "$app"
echo "exit_code $?"
set -e
app=
