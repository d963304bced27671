#!/usr/bin/env bash
# A long monkey run: random play of the whole program for many virtual minutes, every
# list kind, with the lists' rules checked after every step.
# usage: scripts/monkey.sh [VIRTUAL_MINUTES [SEED]]      (default 240 minutes, seed from the clock)
set -euo pipefail
cd "$(dirname "$0")/.."
minutes=${1:-240}
seed=${2:-$(date +%s)}
scripts/setup.sh
scripts/build.sh
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cp build/run/*.icc build/run/*.fcc "$work"/
cd "$work"
"$OLDPWD/build/tests/monkey" --minutes "$minutes" --seed "$seed" | sed -n '/^seed/,$p'
