#!/usr/bin/env bash
# Builds the fuzz targets with clang and runs each for the given time (all at once), from
# the seed corpus in tests/fuzz/corpus; new inputs go to build-fuzz/corpus, crashes to
# build-fuzz/findings.
# usage: tests/fuzz/run.sh [SECONDS_EACH] [TARGET...]     (default 600 s, all targets)
set -euo pipefail
cd "$(dirname "$0")/../.."
seconds=${1:-600}
shift || true
targets=("$@")
[[ ${#targets[@]} -gt 0 ]] || targets=(icon letters piece script lesson)
scripts/setup.sh
scripts/setup.sh clang libclang-rt-14-dev
scripts/build.sh fuzz
mkdir -p build-fuzz/findings
# The targets' scratch files go here, removed however the run ends.
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
export TMPDIR=$scratch
pids=()
for t in "${targets[@]}"; do
  mkdir -p "build-fuzz/corpus/$t"
  seeds=("tests/fuzz/corpus/$t")
  [[ $t == lesson ]] && seeds+=(web/lessons)  # the shipped lessons (and their scripts)
  build-fuzz/tests/fuzz/${t}_fuzz "build-fuzz/corpus/$t" "${seeds[@]}" \
    -max_total_time="$seconds" -max_len=8192 -artifact_prefix="build-fuzz/findings/$t-" \
    -print_final_stats=1 >"build-fuzz/$t.log" 2>&1 &
  pids+=($!)
done
status=0
for i in "${!pids[@]}"; do
  if wait "${pids[$i]}"; then result=clean; else result="FOUND SOMETHING"; status=1; fi
  t=${targets[$i]}
  runs=$(grep -o 'stat::number_of_executed_units: *[0-9]*' "build-fuzz/$t.log" | grep -o '[0-9]*$' || echo '?')
  echo "$t: $result, $runs runs in ${seconds}s (log: build-fuzz/$t.log)"
done
exit $status
