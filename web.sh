#!/usr/bin/env bash
# Builds the web version (one static page with everything in it, and beside it the web app
# manifest, the service worker and the icons) and serves it on http://localhost:8000/ ,
# where a browser offers to install it and keeps it working offline. The page also works
# opened straight from disk.
# usage: ./web.sh [--build-only]
set -euo pipefail
cd "$(dirname "$0")"
scripts/setup_web.sh
scripts/build.sh release
scripts/build_web.sh page
echo "The page: $PWD/build-web/index.html ($(du -h build-web/index.html | cut -f1))"
[[ "${1:-}" == "--build-only" ]] && exit 0
echo "Serving on http://localhost:8000/ (Ctrl+C to stop)"
cd build-web && exec python3 -m http.server 8000 --bind 127.0.0.1
