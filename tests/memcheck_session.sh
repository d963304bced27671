#!/usr/bin/env bash
# A whole scripted session of the headless harness under valgrind's memcheck: any memory
# error or any leak, of any kind, fails it.
# usage: tests/memcheck_session.sh HEADLESS_EXE RUN_DIR SCRIPT
set -euo pipefail
exe=$1 run_dir=$2 script=$3
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cp "$run_dir"/*.icc "$run_dir"/*.fcc "$work"/
cd "$work"
valgrind --quiet --error-exitcode=99 --leak-check=full --show-leak-kinds=all \
  --errors-for-leak-kinds=all "$exe" --script "$script" >/dev/null
