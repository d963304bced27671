#!/usr/bin/env bash
# Installs what the web version needs: Debian's emscripten (with node-acorn for its
# optimizer), Chromium for the browser test, and playwright-core from npm into web/.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
packages=(emscripten node-acorn chromium python3)
# A Node.js from elsewhere may already be on the PATH; Debian's is needed only without one.
command -v node >/dev/null && command -v npm >/dev/null || packages+=(nodejs npm)
scripts/setup.sh "${packages[@]}"
if [[ ! -d web/node_modules/playwright-core ]]; then
  (cd web && npm install --silent --no-audit --no-fund >/dev/null)
fi
