#!/usr/bin/env bash
# Sets up, builds and starts the program in its run directory.
set -euo pipefail
cd "$(dirname "$0")"
scripts/setup.sh
scripts/build.sh
cd build/run
exec ./trivanta
