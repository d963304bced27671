#!/usr/bin/env bash
# Builds the web version (one static page with everything in it, and beside it the web app
# manifest, the service worker and the icons) and serves it on http://localhost:8000/ ,
# where a browser offers to install it and keeps it working offline. The page also works
# opened straight from disk.
# usage: ./web.sh [--build-only | --dist DIR]
#   --dist DIR   writes into DIR only the files a static web server needs, and stops
set -euo pipefail
cd "$(dirname "$0")"
mode=serve dist=
case ${1:-} in
  "") ;;
  --build-only) mode=build ;;
  --dist) mode=dist dist=${2:?"usage: $0 --dist DIR"} ;;
  *) echo "usage: $0 [--build-only | --dist DIR]" >&2; exit 2 ;;
esac
scripts/setup_web.sh
scripts/build.sh release
scripts/build_web.sh page
echo "The page: $PWD/build-web/index.html ($(du -h build-web/index.html | cut -f1))"
if [[ $mode == dist ]]; then
  cmake --install build-web --prefix "$dist" >/dev/null
  echo "The site, ready for a web server: $(cd "$dist" && pwd)"
  ls -l "$dist"
  exit 0
fi
[[ $mode == build ]] && exit 0
echo "Serving on http://localhost:8000/ (Ctrl+C to stop)"
cd build-web && exec python3 -m http.server 8000 --bind 127.0.0.1
