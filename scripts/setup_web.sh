#!/usr/bin/env bash
# Installs what the web version needs: the build's packages and the web tool chain
# (scripts/setup.sh @web), and playwright-core, puppeteer-core and axe-core from npm into web/.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh @build @web
# playwright-core and puppeteer-core (at versions that run on Debian 12's Node.js 18) and
# axe-core, at the lock file's versions; installed again when any of them is missing or at
# another version.
stale=$(cd web && node -e '
  const lock = require("./package-lock.json").packages;
  for (const name of Object.keys(require("./package.json").dependencies)) {
    let have = null;
    try { have = require(`./node_modules/${name}/package.json`).version; } catch {}
    if (have !== lock[`node_modules/${name}`].version) console.log(name);
  }')
if [[ -n $stale ]]; then
  (cd web && npm ci --loglevel=error --no-audit --no-fund >/dev/null)
fi
