#!/usr/bin/env bash
# A whole scripted session of the headless harness under valgrind's memcheck: any memory
# error or any leak, of any kind, fails it.
# usage: tests/memcheck_session.sh HEADLESS_EXE RUN_DIR SCRIPT [EXPECTED_EXIT_CODE [GRACE_MS]]
set -euo pipefail
exe=$1 run_dir=$2 script=$3 expected=${4:-0} grace=${5:-2000}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cp "$run_dir"/*.icc "$run_dir"/*.fcc "$work"/
cd "$work"
code=0
valgrind --quiet --error-exitcode=99 --leak-check=full --show-leak-kinds=all \
  --errors-for-leak-kinds=all "$exe" --script "$script" --grace "$grace" >/dev/null || code=$?
if [[ $code -ne $expected ]]; then
  echo "exit code $code, expected $expected (99: memcheck found errors or leaks)" >&2
  exit 1
fi
