#!/usr/bin/env bash
# Builds the web version (a small page, the program's script beside it, the web app
# manifest, the service worker and the icons, each text file with compressed copies) and
# serves it on http://localhost:8000/ (web/serve.mjs, sending the compressed copies), where
# a browser offers to install it and keeps it working offline. The page also works opened
# straight from disk.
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
echo "The page: $PWD/build-web/index.html, the program: trivanta.js ($(du -h build-web/trivanta.js | cut -f1), $(du -h build-web/trivanta.js.br | cut -f1) compressed)"
if [[ $mode == dist ]]; then
  cmake --install build-web --prefix "$dist" >/dev/null
  echo "The site, ready for a web server: $(cd "$dist" && pwd)"
  ls -l "$dist"
  exit 0
fi
[[ $mode == build ]] && exit 0
echo "Serving on http://localhost:8000/ (Ctrl+C to stop)"
exec node web/serve.mjs build-web 8000
