#!/usr/bin/env bash
# Runs every measurement in one go and writes bench/RESULTS.md from what it measured:
# Google Benchmark timings (median and spread over repetitions), callgrind instruction
# counts, the window measurements under Xvfb, and the headless harness's own costs.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/setup.sh
scripts/setup.sh libbenchmark-dev valgrind xvfb xdotool time python3 gifsicle
scripts/build.sh

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cp build/run/*.icc build/run/*.fcc "$work"/
bench=$PWD/build/bench/bench_program

(cd "$work" && "$bench" --benchmark_repetitions=15 --benchmark_min_time=0.2 \
  --benchmark_format=json >bench.json 2>/dev/null)

# Instructions per operation: the difference of two runs of different lengths, so that
# start-up costs drop out.
instructions() {  # NAME N [BENCH]
  local name=$1 n=$2 program=${3:-$bench} a b
  a=$(cd "$work" && valgrind --tool=callgrind --callgrind-out-file=/dev/null "$program" --repeat "$name" "$n" 2>&1 | awk '/Collected/ {print $4}')
  b=$(cd "$work" && valgrind --tool=callgrind --callgrind-out-file=/dev/null "$program" --repeat "$name" $((2 * n)) 2>&1 | awk '/Collected/ {print $4}')
  echo $(((b - a) / n))
}
# Checks out commit REV in build-baseline-REV/ (once) and builds TARGETs there, where they
# are not built yet; the measurements set each baseline beside this build in the same run.
build_baseline() {  # REV TARGET...
  local dir=build-baseline-$1 target missing=()
  shift
  for target; do
    [[ -x $dir/build/run/$target || -x $dir/build/bench/$target ]] || missing+=("$target")
  done
  [[ ${#missing[@]} -eq 0 ]] && return
  if [[ ! -d $dir ]]; then
    git worktree prune
    git worktree add --detach "$dir" "${dir#build-baseline-}" >/dev/null
  fi
  cmake -S "$dir" -B "$dir/build" -DCMAKE_BUILD_TYPE=Release >/dev/null
  cmake --build "$dir/build" -j "$(nproc)" --target "${missing[@]}" >/dev/null
}

ir_idle=$(instructions idle 20000)
ir_repaint=$(instructions repaint 20)
ir_message=$(instructions message 20)

# Drawing the same thing once: the repaint and a long session's instructions against the
# build of DRAW_BASELINE_REV (by default the last commit that computed every ellipse, round
# button and lamp anew at each drawing), built in build-baseline-REV/ and measured here.
draw_rev=${DRAW_BASELINE_REV:-586112d}
draw_base=build-baseline-$draw_rev
build_baseline "$draw_rev" bench_program trivanta-headless
bench_old=$PWD/$draw_base/build/bench/bench_program
(cd "$work" && "$bench_old" --benchmark_filter=RepaintList26 --benchmark_repetitions=15 \
  --benchmark_min_time=0.2 --benchmark_format=json >bench_old.json 2>/dev/null)
ir_repaint_old=$(instructions repaint 20 "$bench_old")
bench/long_session.sh 1 >"$work/long1.txt"
session_instructions() {  # HARNESS: instructions of one long-session turn
  (cd "$work" && valgrind --tool=callgrind --callgrind-out-file=/dev/null "$1" --script long1.txt 2>&1 >/dev/null |
    awk '/Collected/ {print $4}')
}
ir_long=$(session_instructions "$PWD/build/run/trivanta-headless")
ir_long_old=$(session_instructions "$PWD/$draw_base/build/run/trivanta-headless")

bench/measure_window.sh build/run >"$work/window.txt"
bench/measure_input_latency.sh build/run build/bench/input_latency >>"$work/window.txt"

# The window's CPU share and wake-ups in each state, against the window program of an
# earlier commit (BASELINE_REV, by default the last one before the hosts learnt to sleep),
# built in build-baseline-REV/ and measured in the same run. Commits of that time built the
# window as `enlaces`.
baseline_rev=${BASELINE_REV:-1ffd7ad}
build_baseline "$baseline_rev" enlaces
bench/measure_states.sh "build-baseline-$baseline_rev/build/run/enlaces" build/run >"$work/states_old.txt"
bench/measure_states.sh build/run/trivanta build/run >"$work/states_new.txt"
# The window and full screen at two screen sizes, against the window program of
# SCREEN_BASELINE_REV (by default the last commit before it drew only what changed).
screen_rev=${SCREEN_BASELINE_REV:-9f2afdc}
build_baseline "$screen_rev" trivanta
bench/compare_screens.sh "build-baseline-$screen_rev/build/run/trivanta" build/run/trivanta build/run \
  >"$work/screens.md"

# The intro's tones and pauses in the window's audio stream, against the window of
# TONES_BASELINE_REV (by default the last commit before the machine kept the moments the
# program meant), built in build-tones-baseline/ and measured in the same run.
tones_rev=${TONES_BASELINE_REV:-9f2afdc}
build_baseline "$tones_rev" trivanta
# The baseline's buffers are 512 samples (10.7 ms): 11 ms between them keeps real time
# nearest without running ahead of it.
bench/measure_tones.sh "build-baseline-$tones_rev/build/run/trivanta" build/run 11 >"$work/tones_old.txt"
bench/measure_tones.sh build/run/trivanta build/run >"$work/tones_new.txt"

# A whole scripted session in the headless harness: wall time and peak memory.
cp tests/e2e/doble.txt "$work/session.txt"
/usr/bin/time -f "%e %M" -o "$work/session.time" \
  sh -c "cd '$work' && '$PWD/build/run/trivanta-headless' --script session.txt >/dev/null"

# The web version: the harness under Node.js against the native one on the same scripts,
# the page's size, and the time from opening the page to its start screen in Chromium.
if ! scripts/web_test.sh >"$work/web_test.txt" 2>&1; then
  cp "$work/web_test.txt" build/web_test_failure.log
  echo "the web tests failed (build/web_test_failure.log); their measures are still reported" >&2
fi
session_times() {  # runner... : total wall seconds of all end-to-end scripts, median of 5
  local runs=()
  for _ in 1 2 3 4 5; do
    local start end
    start=$(date +%s.%N)
    for script in "$PWD"/tests/e2e/*.txt; do
      (cd "$work" && "$@" --script "$script" >/dev/null 2>&1) || true
    done
    end=$(date +%s.%N)
    runs+=("$(awk -v a="$start" -v b="$end" 'BEGIN { print b - a }')")
  done
  printf '%s\n' "${runs[@]}" | sort -n | sed -n 3p
}
web_native_s=$(session_times "$PWD/build/run/trivanta-headless")
web_node_s=$(session_times node "$PWD/build-wasm/trivanta-headless.js")
bench/long_session.sh 10 >"$work/long.txt"
bench/measure_wasm.sh build/run build-wasm/trivanta-headless.js 9 >"$work/wasm.txt"
page_bytes=$(stat -c %s build-web/index.html)
program_bytes=$(stat -c %s build-web/trivanta.js)
program_br_bytes=$(stat -c %s build-web/trivanta.js.br)
# A session as an animated GIF: the longest end-to-end script and the long session, the
# wall time of the harness with --gif (median of 3) against the session's virtual time.
harness=$PWD/build/run/trivanta-headless
gif_measure() {  # SCRIPT NAME: writes "NAME virtual_ms wall_s bytes frames" to gif.txt
  local script=$1 name=$2 times=()
  (cd "$work" && "$harness" --script "$script" --log "$name.log" \
    >/dev/null 2>&1) || true
  local virtual_ms
  virtual_ms=$(tail -1 "$work/$name.log" | cut -d' ' -f1)
  for _ in 1 2 3; do
    local start end
    start=$(date +%s.%N)
    (cd "$work" && "$harness" --script "$script" --gif "$name.gif" \
      >/dev/null 2>&1) || true
    end=$(date +%s.%N)
    times+=("$(awk -v a="$start" -v b="$end" 'BEGIN { print b - a }')")
  done
  echo "$name $virtual_ms $(printf '%s\n' "${times[@]}" | sort -n | sed -n 2p)" \
    "$(stat -c %s "$work/$name.gif") $(gifsicle --info "$work/$name.gif" | head -1 | awk '{print $3}')" \
    >>"$work/gif.txt"
}
top=$PWD
longest=$(for s in tests/e2e/*.txt; do
  (cd "$work" && "$harness" --script "$top/$s" --log t.log >/dev/null 2>&1) || true
  echo "$(tail -1 "$work/t.log" | cut -d' ' -f1) $s"
done | sort -n | tail -1 | cut -d' ' -f2)
gif_measure "$PWD/$longest" "$(basename "$longest" .txt)"
gif_measure "$work/long.txt" long_session
# The web page of a baseline commit REV, built in build-baseline-REV/build-web/ with the
# baseline's own web build (when that builds), beside its native build.
build_baseline_page() {  # REV
  local base=build-baseline-$1
  [[ -f $base/build-web/index.html ]] && return
  (export NODE_PATH=/usr/share/nodejs
   cmake --build "$base/build" -j "$(nproc)" >/dev/null &&
   emcmake cmake -S "$base" -B "$base/build-web" -DCMAKE_BUILD_TYPE=Release \
     -DWEB_TARGET=page -DNATIVE_BUILD="$PWD/$base/build" >/dev/null &&
   cmake --build "$base/build-web" -j "$(nproc)" >/dev/null) || true
}
# The page's main thread in each state, for this page and for the baseline's.
node bench/measure_page.mjs build-web/index.html >"$work/page_new.txt"
page_base=build-baseline-$baseline_rev
build_baseline_page "$baseline_rev"
if [[ -f $page_base/build-web/index.html ]]; then
  node bench/measure_page.mjs "$page_base/build-web/index.html" >"$work/page_old.txt"
fi
# The whole browser's CPU over an empty page's while the page waits, for both pages.
node bench/measure_browser.mjs build-web/index.html >"$work/browser_new.txt"
if [[ -f $page_base/build-web/index.html ]]; then
  node bench/measure_browser.mjs "$page_base/build-web/index.html" >"$work/browser_old.txt"
fi
# The web's own audit (Lighthouse, mobile profile) of the deployable folder, five runs, for
# this build and for the site of LIGHTHOUSE_BASELINE_REV (by default the last commit before
# the page showed its start screen ahead of the program), built and audited in this run.
lighthouse_rev=${LIGHTHOUSE_BASELINE_REV:-9a5ee80}
build_baseline "$lighthouse_rev" trivanta-headless
build_baseline_page "$lighthouse_rev"
cmake --install build-web --prefix "$work/site" >/dev/null
web/lighthouse_test.sh "$work/site" 5 >"$work/lighthouse_new.txt" || true
if [[ -f build-baseline-$lighthouse_rev/build-web/index.html ]]; then
  cmake --install "build-baseline-$lighthouse_rev/build-web" --prefix "$work/site_old" >/dev/null
  web/lighthouse_test.sh "$work/site_old" 5 >"$work/lighthouse_old.txt" || true
fi
# The lesson player's seeks over a 10-minute lesson, on the page.
bench/measure_seek.sh build/run build-web/index.html >"$work/seek.txt"
# And in the window, under Xvfb.
bench/measure_window_seek.sh build/run build/bench/window_seek >"$work/window_seek.txt"
start_screen_ms=$(grep -o 'page to "click to start": [0-9]*' "$work/web_test.txt" | grep -o '[0-9]*$')

SCREEN_BASELINE_REV=$screen_rev BASELINE_REV=$baseline_rev TONES_BASELINE_REV=$tones_rev WEB_NATIVE_S=$web_native_s WEB_NODE_S=$web_node_s PAGE_BYTES=$page_bytes START_MS=$start_screen_ms \
PROGRAM_BYTES=$program_bytes PROGRAM_BR_BYTES=$program_br_bytes LIGHTHOUSE_REV=$lighthouse_rev \
IR_IDLE=$ir_idle IR_REPAINT=$ir_repaint IR_MESSAGE=$ir_message \
DRAW_REV=$draw_rev IR_REPAINT_OLD=$ir_repaint_old IR_LONG=$ir_long IR_LONG_OLD=$ir_long_old \
python3 - "$work" >bench/RESULTS.md <<'PY'
import json, sys, statistics, datetime, platform, os
work = sys.argv[1]
runs = json.load(open(f"{work}/bench.json"))
win = dict(line.split() for line in open(f"{work}/window.txt") if line.strip())
wall, rss = open(f"{work}/session.time").read().split()
def stats(name):
    xs = [b["real_time"] for b in runs["benchmarks"] if b.get("run_name") == name and b.get("run_type") == "iteration"]
    unit = next(b["time_unit"] for b in runs["benchmarks"] if b.get("run_name") == name)
    return statistics.median(xs), min(xs), max(xs), unit, len(xs)
ir = dict(idle=os.environ.get("IR_IDLE"), repaint=os.environ.get("IR_REPAINT"), message=os.environ.get("IR_MESSAGE"))
print("# Measurements")
print()
print(f"Written by `bench/run.sh` on {datetime.date.today()} ({platform.machine()}, {os.cpu_count()} cores). Do not edit by hand.")
print()
print("## Hot paths on the headless machine")
print()
print("| operation | median | min – max | repetitions | instructions per operation | goal |")
print("|---|---|---|---|---|---|")
for name, label, key, goal in (("BM_IdlePoll", "one idle poll of the event loop over 26 round buttons", "idle", ""),
                         ("BM_RepaintList26", "a full repaint of the list area with 26 nodes", "repaint", "≤ 50 us"),
                         ("BM_MessageBoxOpenClose", "a message box opened and closed (its screen piece written to a file and deleted)", "message", "saved and painted back a row at a time")):
    med, lo, hi, unit, n = stats(name)
    print(f"| {label} | {med:.3g} {unit} | {lo:.3g} – {hi:.3g} {unit} | {n} | {int(ir[key]):,} | {goal} |")
print()
print("Instruction counts come from callgrind (the difference of runs of N and 2N operations).")
print()
print("### Drawing the same thing once")
print()
print(f"This build against commit `{os.environ['DRAW_REV']}` (every ellipse, round button and lamp computed anew at each drawing), both built and measured in this run.")
print()
old_runs = json.load(open(f"{work}/bench_old.json"))
old_times = [b["real_time"] for b in old_runs["benchmarks"] if b.get("run_name") == "BM_RepaintList26" and b.get("run_type") == "iteration"]
med, lo, hi, unit, n = stats("BM_RepaintList26")
ir_now, ir_old = int(os.environ["IR_REPAINT"]), int(os.environ["IR_REPAINT_OLD"])
long_now, long_old = int(os.environ["IR_LONG"]), int(os.environ["IR_LONG_OLD"])
print("| measure | now | before | now / before | goal |")
print("|---|---|---|---|---|")
print(f"| the 26-node repaint, median of {n} | {med:.3g} {unit} | {statistics.median(old_times):.3g} {unit} | {med / statistics.median(old_times):.2f} | ≤ 50 us |")
print(f"| instructions of one 26-node repaint | {ir_now:,} | {ir_old:,} | {ir_now / ir_old:.2f} | |")
print(f"| instructions of a long session's turn (`bench/long_session.sh 1`, the harness from start to exit) | {long_now:,} | {long_old:,} | {long_now / long_old:.2f} | ≤ 0.5 |")
print()
print("## The program in its SDL window (Xvfb)")
print()
print("| measure | measured | designed |")
print("|---|---|---|")
print(f"| intro: start to the end of its fade | {win['intro_s']} s | 64 steps of at least 100 ms plus a frame (about 7.5 s), then the fade |")
print(f"| intro fade | {win['intro_fade_s']} s | 128 frames at 60 Hz, 2.13 s |")
print(f"| closing fade | {win['exit_fade_s']} s | 2.13 s |")
print(f"| removal walk over 10 nodes | {win['walk10_s']} s | 10 × 700 ms = 7.0 s |")
print(f"| CPU share, idle on the main screen | {win['idle_main_cpu']} % | near zero |")
print(f"| pointer move to the frame that shows it, median / worst of 200 | {win['hover_median_ms']} / {win['hover_worst_ms']} ms | within one frame (16.7 ms) |")
print(f"| zero-length click to the frame that shows it, median / worst of 200 | {win['click_median_ms']} / {win['click_worst_ms']} ms | within one frame (16.7 ms) |")
print(f"| CPU share, waiting at the exit screen | {win['exit_cpu']} % | near zero |")
print(f"| peak memory of a whole session (window, X and SDL libraries included) | {int(win['peak_rss_kb']) // 1024} MiB | |")
print(f"| Ctrl+C in a message box: exit code, screen-piece files left | {win['close_code']}, {win['close_left']} | 0, 0 |")
print(f"| exit code of a normal session | {win['exit_code']} | 0 |")
print()
print("### CPU and wake-ups in each state")
print()
print(f"The whole process's CPU share (all threads) and its main thread's wake-ups a second, median of three samples (min – max of the CPU share), for this build and for the window program of commit `{os.environ['BASELINE_REV']}` (before the hosts slept until their next deadline), measured one after the other in this run, under Xvfb with Mesa's software OpenGL.")
print()
old = {l.split()[0]: l.split()[1:] for l in open(f"{work}/states_old.txt") if l.strip()}
new = {l.split()[0]: l.split()[1:] for l in open(f"{work}/states_new.txt") if l.strip()}
goals = dict(intro_walk="≤ 5 %", intro_fade="≤ 5 %", dialog="≤ 1 %, ≤ 70 wake-ups", main_screen="≤ 1 %, ≤ 70 wake-ups",
             pointer_moving="≤ 5 %", message_box="≤ 1 %, ≤ 70 wake-ups", closing_fade="≤ 5 %", exit_screen="≤ 1 %, ≤ 70 wake-ups")
labels = dict(intro_walk="the intro's walk", intro_fade="the intro's fade", dialog="the list dialog waiting",
              main_screen="the main screen waiting", pointer_moving="the pointer moving over the letters",
              message_box="a message box waiting", closing_fade="the closing fade", exit_screen="the exit screen waiting")
print("| state | CPU now | wake-ups/s now | CPU before | wake-ups/s before | goal |")
print("|---|---|---|---|---|---|")
for state in labels:
    n, o = new[state], old[state]
    print(f"| {labels[state]} | {n[0]} % ({n[2]} – {n[3]}) | {n[1]} | {o[0]} % ({o[2]} – {o[3]}) | {o[1]} | {goals[state]} |")
print()
print("### The intro's tones, from the window's audio stream")
print()
print(f"Every tone and pause of the intro found from the samples SDL's disk audio driver wrote (10 ms buffers, one every 10 ms), min / median / max in ms, for this build and for commit `{os.environ['TONES_BASELINE_REV']}` (speaker changes stamped with the moment the window woke; its 10.7 ms buffers written every 11 ms), idle and with a busy loop on every core at the program's priority. The program makes every tone 50 ms.")
print()
tones_old = dict(l.split() for l in open(f"{work}/tones_old.txt") if l.strip())
tones_new = dict(l.split() for l in open(f"{work}/tones_new.txt") if l.strip())
def spread(t, run, what):
    return " / ".join(t.get(f"{run}_{what}_{k}_ms", "–") for k in ("min", "median", "max"))
print("| measure | now, idle | now, loaded | before, idle | before, loaded | goal |")
print("|---|---|---|---|---|---|")
print(f"| tones measured (step pairs too close in pitch to split, two tones each) | {tones_new['idle_tones']} ({tones_new['idle_unsplit']}) | {tones_new['load_tones']} ({tones_new['load_unsplit']}) | {tones_old['idle_tones']} ({tones_old['idle_unsplit']}) | {tones_old['load_tones']} ({tones_old['load_unsplit']}) | 128 in all |")
print(f"| tone length, ms | {spread(tones_new, 'idle', 'tone')} | {spread(tones_new, 'load', 'tone')} | {spread(tones_old, 'idle', 'tone')} | {spread(tones_old, 'load', 'tone')} | 50 ± 0.1 |")
print(f"| pause between steps, ms | {spread(tones_new, 'idle', 'pause')} | {spread(tones_new, 'load', 'pause')} | {spread(tones_old, 'idle', 'pause')} | {spread(tones_old, 'load', 'pause')} | as the program made it (a retrace wait and a drawing) |")
print()
print("### Full screen and window at two screen sizes")
print()
print(f"The whole process's CPU share in each state (median of three samples), this build (now) and the window program of commit `{os.environ['SCREEN_BASELINE_REV']}` (before), one after the other in this run, on Xvfb screens of each size; the last column is this build through SDL's OpenGL renderer (`SDL_RENDER_DRIVER=opengl`, Mesa's llvmpipe on the processor here), the path a machine with a graphics card takes.")
print()
print(open(f"{work}/screens.md").read())
print("## The headless harness")
print()
print(f"A whole scripted session (`tests/e2e/doble.txt`, about 45 s of virtual time) takes {wall} s of wall time and {int(rss) // 1024} MiB of peak memory.")
print()
print("## A session as an animated GIF")
print()
print("The harness with `--gif` at its defaults (10 frames a second looked at, scale 1), wall time the median of three runs.")
print()
print("| session | virtual time | GIF | frames | rendering | faster than real time |")
print("|---|---|---|---|---|---|")
for line in open(f"{work}/gif.txt"):
    name, virtual_ms, wall, size, frames = line.split()
    label = "the longest end-to-end script, `tests/e2e/" + name + ".txt`" if name != "long_session" else "a long session (`bench/long_session.sh 10`)"
    v = int(virtual_ms) / 1000
    print(f"| {label} | {v:.1f} s | {int(size) / 1024:.0f} KiB ({int(size) / 1024 / (v / 120):.0f} KiB per 2 minutes) | {frames} | {float(wall):.2f} s | {v / float(wall):.0f} × (goal: ≥ 20 ×) |")
print()
print("## The web version")
print()
native, node = float(os.environ["WEB_NATIVE_S"]), float(os.environ["WEB_NODE_S"])
print("| measure | measured |")
print("|---|---|")
print(f"| the five end-to-end scripts, native harness (median of 5 runs) | {native:.3f} s |")
print(f"| the same, harness built to WebAssembly under Node.js | {node:.3f} s |")
print(f"| WebAssembly against native | {node / native:.1f} times slower (each run includes starting Node.js and compiling the module) |")
wasm = dict(line.split() for line in open(f"{work}/wasm.txt") if line.strip())
print(f"| a long session (`bench/long_session.sh 10`: 10 turns of 26 letters in and out), native (median of 9, run by turns with the next line) | {wasm['wasm_long_native_s']} s |")
print(f"| the same under Node.js | {wasm['wasm_long_node_s']} s, {wasm['wasm_ratio']} times the native time (goal: at most 1.3) |")
print(f"| start-up alone (a session of 100 ms), native / Node.js | {wasm['wasm_start_native_s']} s / {wasm['wasm_start_node_s']} s |")
print(f"| the long session without each side's start-up, WebAssembly against native | {wasm['wasm_ratio_after_start']} times |")
print(f"| the page (`build-web/index.html`) | {int(os.environ['PAGE_BYTES']) / 1024:.0f} KiB |")
print(f"| the program's script beside it (`trivanta.js`, the WebAssembly and the pictures inside), as it is / compressed (`.br`) | {int(os.environ['PROGRAM_BYTES']) / 1024:.0f} KiB / {int(os.environ['PROGRAM_BR_BYTES']) / 1024:.0f} KiB |")
print(f"| opening the page to its \"click to start\" screen, headless Chromium | {os.environ['START_MS']} ms |")
print()
print("### The page's main thread in each state")
print()
print("Headless Chromium (software rendering) at 1366 × 768, the share of the page's main thread spent in tasks (DevTools' TaskDuration over wall time), median of three samples (min – max). Pointer moving includes handling the driven mouse events themselves.")
print()
page_new = {l.split()[0]: l.split()[1:] for l in open(f"{work}/page_new.txt") if l.strip()}
page_old = {}
if os.path.exists(f"{work}/page_old.txt"):
    page_old = {l.split()[0]: l.split()[1:] for l in open(f"{work}/page_old.txt") if l.strip()}
print("| state | page now | page before |")
print("|---|---|---|")
for state in labels:
    n = page_new.get(state)
    o = page_old.get(state)
    fmt = lambda v: f"{v[0]} % ({v[1]} – {v[2]})" if v else "not measured"
    print(f"| {labels[state]} | {fmt(n)} | {fmt(o)} |")
print()
print("### The lesson player's seeks")
print()
seek = [l.split() for l in open(f"{work}/seek.txt") if l.strip()]
facts = {l[0]: l[1] for l in seek if len(l) == 2}
seeks = [(int(l[1]), int(l[2]), float(l[3]), l[4]) for l in seek if l[0] == "seek"]
print(f"A lesson of {int(facts['lesson_ms']) / 60000:.1f} minutes (one turn of `bench/long_session.sh`, then a minute at the question), recorded by the harness; the native harness replays all of it in {facts['native_replay_ms']} ms (median of five). In the page (headless Chromium), the time from moving the timeline to the picture of that moment on the canvas, five rounds: a seek back replays a fresh instance from the lesson's start, a seek forward lets the instance shown run on.")
print()
print("| seek | median | max | goal |")
print("|---|---|---|---|")
def row(label, picked):
    times = [t for (_, _, t, _) in picked]
    print(f"| {label} | {statistics.median(times):.0f} ms | {max(times):.0f} ms | ≤ 200 ms |")
row("back, to 3 s before the end (the whole lesson replayed)", [s for s in seeks if s[3] == "anew" and s[1] > 590000])
row("back, to the middle", [s for s in seeks if s[3] == "anew" and 200000 < s[1] < 400000])
row("forward, from the start to the end", [s for s in seeks if s[3] == "ahead" and s[0] < 10000])
print()
wseek = [l.split() for l in open(f"{work}/window_seek.txt") if l.strip()]
wfacts = {l[0]: l[1] for l in wseek if len(l) == 2}
wseeks = [(float(l[1]), float(l[2]), float(l[3]), l[4]) for l in wseek if l[0] == "seek"]
wend = float(wfacts["lesson_ms"])
print(f"In the window (`bench/measure_window_seek.sh`: the same kind of lesson, {wend / 60000:.1f} minutes, full screen under Xvfb at 1280 × 1024), the time from a click on the player's timeline to the first changed pixel of the list area, five rounds: a seek back plays a fresh program from the lesson's start in the same process, a seek forward lets the one shown run on. Seeks whose picture did not change within 3 s: {wfacts.get('seek_missed', '?')}.")
print()
print("| seek | median | max | goal |")
print("|---|---|---|---|")
row(f"back, to 85 % ({0.85 * wend / 60000:.1f} minutes replayed)", [s for s in wseeks if s[3] == "back" and s[1] > 0.8 * wend])
row("back, to 30 %", [s for s in wseeks if s[3] == "back" and s[1] < 0.4 * wend])
row("forward, by a quarter or a third of the lesson", [s for s in wseeks if s[3] == "forward"])
print()
print("### The whole browser while the page waits")
print()
print(f"Headless Chromium at 1366 × 768: the CPU time of all of the browser's processes (renderer, GPU, audio, network, …) over 10 s in each state, in points of a core over the same browser showing an empty page, for this page and the page of commit `{os.environ['BASELINE_REV']}`, one after the other in this run.")
print()
def browser(name):
    path = f"{work}/{name}"
    return {l.split()[0]: l.split()[1:] for l in open(path) if l.strip()} if os.path.exists(path) else {}
browser_new, browser_old = browser("browser_new.txt"), browser("browser_old.txt")
print("| state | now: whole browser (over an empty page) | before | goal |")
print("|---|---|---|---|")
for state, label, goal in (("empty_page", "an empty page", ""),
                           ("start_screen", "the start screen", "≤ 0.5 over"),
                           ("dialog_first_span", "the list dialog, its first 10 s after the intro", ""),
                           ("dialog", "the list dialog waiting", "≤ 0.5 over"),
                           ("main_screen", "the main screen waiting", "≤ 0.5 over"),
                           ("message_box", "a message box waiting", "≤ 0.5 over"),
                           ("exit_screen", "the exit screen waiting", "≤ 0.5 over")):
    fmt = lambda v: f"{v[0]} % ({v[1]})" if v else "not measured"
    print(f"| {label} | {fmt(browser_new.get(state))} | {fmt(browser_old.get(state))} | {goal} |")
print()
print("### The page as the web's own audit sees it")
print()
def audit(name):
    if not os.path.exists(name):
        return {}
    return {l.split()[0]: l.split()[1:] for l in open(name) if l.strip() and not l.startswith("failed")}
lh_new, lh_old = audit(f"{work}/lighthouse_new.txt"), audit(f"{work}/lighthouse_old.txt")
version = lh_new.get("lighthouse", ["?"])[0]
print(f"Lighthouse {version}, mobile profile (simulated slow 4G and a four times slower processor), Debian's Chromium without a display, against the deployable folder served with its compressed copies (`web/serve.mjs`), five runs each, for this build and for the site of commit `{os.environ['LIGHTHOUSE_REV']}`, one after the other in this run: the median score (performance also its lowest and highest), and the metrics of the median run.")
print()
def cell(d, key, unit=""):
    v = d.get(key)
    if not v:
        return "not measured"
    return f"{v[0]} ({v[1]} – {v[2]})" if len(v) == 3 else f"{v[0]}{unit}"
print("| measure | now | before | goal |")
print("|---|---|---|---|")
for key, label, unit, goal in (("performance", "performance", "", "≥ 95"), ("accessibility", "accessibility", "", "100"),
                               ("best-practices", "best practices", "", "100"), ("seo", "search engines", "", ""),
                               ("first-contentful-paint-ms", "first contentful paint", " ms", "the start screen at once"),
                               ("largest-contentful-paint-ms", "largest contentful paint", " ms", ""),
                               ("speed-index-ms", "speed index", " ms", ""),
                               ("total-blocking-time-ms", "total blocking time", " ms", ""),
                               ("cumulative-layout-shift", "cumulative layout shift", "", ""),
                               ("bytes-transferred", "bytes transferred", " B", "")):
    print(f"| {label} | {cell(lh_new, key, unit)} | {cell(lh_old, key, unit)} | {goal} |")
PY
