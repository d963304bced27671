#!/usr/bin/env bash
# The window program of two builds, one after the other in the same run, in a window and
# full screen on Xvfb screens of 1366 x 768 and 1920 x 1080 (bench/measure_screen.sh), and
# the newer one once more through SDL's OpenGL renderer (Mesa's, on the processor, here);
# prints a Markdown table of the CPU share in each state beside its goal, and the threads
# and peak memory of each session.
# usage: bench/compare_screens.sh BASELINE_EXE NEW_EXE RUN_DIR
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
baseline=$1 new=$2 run_dir=$3
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
configs=("1366x768 window" "1366x768 fullscreen" "1920x1080 window" "1920x1080 fullscreen")
for config in "${configs[@]}"; do
  read -r screen mode <<<"$config"
  "$here/measure_screen.sh" "$baseline" "$run_dir" "$screen" "$mode" >"$work/before_${screen}_$mode"
  env -u SDL_RENDER_DRIVER "$here/measure_screen.sh" "$new" "$run_dir" "$screen" "$mode" \
    >"$work/now_${screen}_$mode"
done
SDL_RENDER_DRIVER=opengl "$here/measure_screen.sh" "$new" "$run_dir" 1366x768 fullscreen \
  >"$work/opengl"
python3 - "$work" "${configs[@]}" <<'PY'
import sys
work, configs = sys.argv[1], sys.argv[2:]
def read(name):
    return {l.split()[0]: l.split()[1:] for l in open(f"{work}/{name}") if l.strip()}
labels = dict(intro_walk="the intro's walk", intro_fade="the intro's fade", dialog="the list dialog waiting",
              main_screen="the main screen waiting", pointer_moving="the pointer moving over the letters",
              message_box="a message box waiting", closing_fade="the closing fade", exit_screen="the exit screen waiting")
goals = dict(intro_walk=2, intro_fade=5, dialog=0.5, main_screen=0.5, pointer_moving=3, message_box=0.5,
             closing_fade=5, exit_screen=0.5)
runs = [(c, read("now_" + c.replace(" ", "_")), read("before_" + c.replace(" ", "_"))) for c in configs]
name = lambda c: ("full screen " if c.endswith("fullscreen") else "window on ") + c.split()[0].replace("x", " × ")
print("| state | goal | " + " | ".join(f"{name(c)}: now / before" for c, _, _ in runs) + " | OpenGL (llvmpipe), full screen 1366 × 768 |")
print("|---|---|" + "---|" * (len(runs) + 1))
gl = read("opengl")
for state, label in labels.items():
    cells = []
    for _, now, before in runs:
        mark = "" if float(now[state][0]) <= goals[state] else " (over)"
        cells.append(f"{now[state][0]}{mark} / {before[state][0]} %")
    print(f"| {label} | ≤ {goals[state]} % | " + " | ".join(cells) + f" | {gl[state][0]} % |")
for key, label, unit in (("threads", "threads at the exit screen", ""), ("vmhwm_kb", "peak memory of the session", " MiB")):
    conv = (lambda v: f"{int(v) / 1024:.1f}") if unit else (lambda v: v)
    goal = "≤ 50 MiB" if unit else ""
    print(f"| {label} | {goal} | " + " | ".join(f"{conv(now[key][0])} / {conv(before[key][0])}{unit}" for _, now, before in runs)
          + f" | {conv(gl[key][0])}{unit} |")
PY
