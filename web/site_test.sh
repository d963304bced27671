#!/usr/bin/env bash
# Fails unless installing the page's build writes exactly the files a static web server
# needs: the page, the program's script, the manifest, the service worker and the icons,
# each text file with its compressed copies beside it (FILE.gz, FILE.br), and the lesson
# shelf (the lessons' movies and their index), and nothing else; and unless every
# compressed copy holds exactly its file (a stale copy would be what a compressing server
# sends).
# usage: web/site_test.sh WEB_BUILD_DIR
set -euo pipefail
site=$(mktemp -d)
trap 'rm -rf "$site"' EXIT
cmake --install "$1" --prefix "$site" >/dev/null
texts="index.html manifest.webmanifest sw.js trivanta.js"
expected=$( (printf '%s\n' favicon.png icon-192.png icon-512.png icon-maskable-512.png
             for f in $texts; do printf '%s\n' "$f" "$f.gz" "$f.br"; done
             cd "$(dirname "$0")/lessons" && ls -- *.movie index.json | sed 's|^|lessons/|') |
           sort | paste -sd' ')
found=$(cd "$site" && find . -type f -printf '%P\n' | sort | paste -sd' ')
if [[ $found != "$expected" ]]; then
  echo "the site holds: $found"
  echo "expected:       $expected"
  exit 1
fi
for f in $texts; do
  if ! gzip -dc "$site/$f.gz" | cmp -s - "$site/$f" ||
     ! node -e 'process.stdout.write(require("zlib").brotliDecompressSync(require("fs").readFileSync(process.argv[1])))' \
       "$site/$f.br" | cmp -s - "$site/$f"; then
    echo "$f.gz or $f.br does not hold exactly $f"
    exit 1
  fi
done
echo "the site holds the page, the program, manifest, service worker and icons, their compressed copies, the lessons, and nothing else"
