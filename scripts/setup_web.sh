#!/usr/bin/env bash
# Installs what the web version needs: Debian's emscripten (with node-acorn for its
# optimizer), Chromium for the browser test, and playwright-core from npm into web/.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
packages=(emscripten node-acorn chromium nodejs npm python3)
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
# A node from elsewhere may already be on PATH; then Debian's nodejs and npm are not needed.
if command -v node >/dev/null && command -v npm >/dev/null; then
  missing=("${missing[@]/nodejs}")
  missing=("${missing[@]/npm}")
fi
read -r -a missing <<<"${missing[*]}"
if [[ ${#missing[@]} -gt 0 ]]; then
  if [[ $(id -u) -ne 0 ]]; then
    echo "Missing packages: ${missing[*]}" >&2
    echo "Install them with:  sudo apt-get install ${missing[*]}" >&2
    exit 1
  fi
  echo "Installing: ${missing[*]}"
  export DEBIAN_FRONTEND=noninteractive
  apt-get update -qq
  apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
fi
if [[ ! -d web/node_modules/playwright-core ]]; then
  (cd web && npm install --silent --no-audit --no-fund >/dev/null)
fi
