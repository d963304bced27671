#!/usr/bin/env bash
# Sets up, builds and runs every test through ctest, with the presets of CMakePresets.json:
# once in the release build, once built with AddressSanitizer and UndefinedBehaviorSanitizer; the installed program and the
# Debian package; then the web version's tests (left out with --no-web).
# usage: ./test.sh [--no-web]
set -euo pipefail
cd "$(dirname "$0")"
web=1
case ${1:-} in
  "") ;;
  --no-web) web=0 ;;
  *) echo "usage: $0 [--no-web]" >&2; exit 2 ;;
esac
# Everything the tests need, at once: the build's packages, the developers' checks and,
# unless left out, the web tool chain.
if [[ $web -eq 1 ]]; then scripts/setup.sh @build @developer @web; else scripts/setup.sh @build @developer; fi
# Under CI a compiler warning fails the build.
strict=()
[[ -n ${CI:-} ]] && strict=(-DWARNINGS_AS_ERRORS=ON)
scripts/build.sh release "${strict[@]}"
ctest --preset release -j "$(nproc)"
scripts/package_test.sh build
scripts/build.sh sanitize "${strict[@]}"
ctest --preset sanitize -j "$(nproc)"
[[ $web -eq 0 ]] || scripts/web_test.sh
