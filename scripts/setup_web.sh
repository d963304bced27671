#!/usr/bin/env bash
# Installs what the web version needs: the build's packages and the web tool chain
# (scripts/setup.sh @web), and playwright-core from npm into web/.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh @build @web
# playwright-core at the lock file's version (one that runs on Debian 12's Node.js 18).
wanted=$(cd web && node -p 'require("./package-lock.json").packages["node_modules/playwright-core"].version')
have=$(cd web && node -p 'require("./node_modules/playwright-core/package.json").version' 2>/dev/null || true)
if [[ $have != "$wanted" ]]; then
  (cd web && npm ci --loglevel=error --no-audit --no-fund >/dev/null)
fi
