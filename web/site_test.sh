#!/usr/bin/env bash
# Fails unless installing the page's build writes exactly the files a static web server
# needs: the page, the manifest, the service worker, the icons and the lesson shelf (the
# lessons' movies and their index), and nothing else.
# usage: web/site_test.sh WEB_BUILD_DIR
set -euo pipefail
site=$(mktemp -d)
trap 'rm -rf "$site"' EXIT
cmake --install "$1" --prefix "$site" >/dev/null
expected="favicon.png icon-192.png icon-512.png icon-maskable-512.png index.html"
expected+=" $(cd "$(dirname "$0")/lessons" && ls -- *.movie index.json | sed 's|^|lessons/|' | sort | paste -sd' ')"
expected+=" manifest.webmanifest sw.js"
found=$(cd "$site" && find . -type f -printf '%P\n' | sort | paste -sd' ')
if [[ $found != "$expected" ]]; then
  echo "the site holds: $found"
  exit 1
fi
echo "the site holds the page, manifest, service worker, icons and lessons, and nothing else"
