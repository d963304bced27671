#!/usr/bin/env bash
# Sets up, builds and starts the program in its run directory, saying what it does while it
# installs, configures and builds (nothing when all is there and built).
set -euo pipefail
cd "$(dirname "$0")"
scripts/setup.sh
scripts/build.sh --progress
cd build/run
exec ./trivanta
