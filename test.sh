#!/usr/bin/env bash
# Sets up, builds and runs every test through ctest: once in the release build, once built
# with AddressSanitizer and UndefinedBehaviorSanitizer; then the web version's tests.
set -euo pipefail
cd "$(dirname "$0")"
scripts/setup.sh
scripts/build.sh build
ctest --test-dir build --output-on-failure -j "$(nproc)"
scripts/build.sh build-sanitize -DSANITIZE=ON
ctest --test-dir build-sanitize --output-on-failure -j "$(nproc)"
scripts/web_test.sh
