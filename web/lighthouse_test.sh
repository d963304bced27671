#!/usr/bin/env bash
# The page as the web's own audit sees it: Lighthouse's mobile profile (a mid-range phone on
# a slow 4G network, simulated) against the deployable folder, served as a school's server
# would (web/serve.mjs: compressed copies to browsers that take them), in Debian's Chromium
# without a display. Prints, as "NAME VALUE" lines, the four category scores (the median of
# the runs; performance also its lowest and highest), the performance metrics of the median
# run and the bytes it moved, and every audit that failed in accessibility or best
# practices.
# Fails when accessibility or best practices is below 100: those two come out the same on
# every run. Performance varies with the machine's load, so it is reported and never checked
# here (bench/run.sh reports it over several runs).
# Installs Lighthouse with npm into web/lighthouse/ at its lock file's version.
# usage: web/lighthouse_test.sh SITE_DIR [RUNS] [REPORT.json]
set -euo pipefail
site=$(cd "${1:?usage: $0 SITE_DIR [RUNS] [REPORT.json]}" && pwd)
runs=${2:-1}
report=${3:-}
web=$(cd "$(dirname "$0")" && pwd)

wanted=$(cd "$web/lighthouse" && node -p 'require("./package-lock.json").packages["node_modules/lighthouse"].version')
have=$(cd "$web/lighthouse" && node -p 'require("./node_modules/lighthouse/package.json").version' 2>/dev/null || true)
if [[ $have != "$wanted" ]]; then
  (cd "$web/lighthouse" && npm ci --loglevel=error --no-audit --no-fund >/dev/null)
fi

work=$(mktemp -d)
server=
cleanup() {
  if [[ -n $server ]]; then kill "$server" 2>/dev/null || true; fi
  rm -rf "$work"
}
trap cleanup EXIT
node "$web/serve.mjs" "$site" >"$work/address" &
server=$!
for _ in $(seq 100); do
  [[ -s $work/address ]] && break
  sleep 0.1
done
address=$(head -1 "$work/address")
[[ -n $address ]] || { echo "the site's server did not start" >&2; exit 1; }

export CHROME_PATH=${CHROMIUM:-/usr/bin/chromium}
flags="--headless=new --disable-gpu --no-first-run --disable-background-networking"
# Chromium's sandbox does not run as root, and needs a user namespace, which a chroot or a
# system that forbids them cannot give: there it is turned off, as the page's other browser
# tests' driver does.
if [[ $(id -u) -eq 0 ]] || ! unshare --user --map-root-user true 2>/dev/null; then
  flags+=" --no-sandbox"
fi
for run in $(seq "$runs"); do
  # A fresh browser profile each run (chrome-launcher makes one): nothing cached, no service
  # worker yet, as a first visit.
  if ! node "$web/lighthouse/node_modules/lighthouse/cli/index.js" "$address" --quiet \
       --form-factor=mobile --only-categories=performance,accessibility,best-practices,seo \
       --chrome-flags="$flags" --output=json --output-path="$work/run-$run.json" \
       >"$work/log" 2>&1; then
    cat "$work/log" >&2
    echo "lighthouse failed" >&2
    exit 1
  fi
done

node - "$work" "$runs" "$report" <<'JS'
const fs = require('fs');
const [work, runs, report] = process.argv.slice(2);
const results = [];
for (let i = 1; i <= Number(runs); i++) results.push(JSON.parse(fs.readFileSync(`${work}/run-${i}.json`)));
const score = (r, c) => Math.round(r.categories[c].score * 100);
const median = (xs) => [...xs].sort((a, b) => a - b)[Math.floor((xs.length - 1) / 2)];
// The run whose performance score is the median one gives the metrics.
const perf = results.map((r) => score(r, 'performance'));
const middle = results[perf.indexOf(median(perf))];
console.log(`lighthouse ${middle.lighthouseVersion} ${middle.configSettings.formFactor} ${results.length}`);
console.log(`performance ${median(perf)} ${Math.min(...perf)} ${Math.max(...perf)}`);
for (const c of ['accessibility', 'best-practices', 'seo'])
  console.log(`${c} ${median(results.map((r) => score(r, c)))}`);
const audit = (id) => middle.audits[id].numericValue;
console.log(`first-contentful-paint-ms ${Math.round(audit('first-contentful-paint'))}`);
console.log(`largest-contentful-paint-ms ${Math.round(audit('largest-contentful-paint'))}`);
console.log(`speed-index-ms ${Math.round(audit('speed-index'))}`);
console.log(`total-blocking-time-ms ${Math.round(audit('total-blocking-time'))}`);
console.log(`cumulative-layout-shift ${audit('cumulative-layout-shift').toFixed(3)}`);
console.log(`bytes-transferred ${Math.round(audit('total-byte-weight'))}`);
for (const c of ['accessibility', 'best-practices'])
  for (const ref of middle.categories[c].auditRefs) {
    const a = middle.audits[ref.id];
    if (ref.weight > 0 && a.score !== null && a.score < 1)
      console.log(`failed ${c} ${ref.id}: ${a.title}`);
  }
if (report) fs.writeFileSync(report, JSON.stringify(middle));
const low = ['accessibility', 'best-practices'].filter((c) => results.some((r) => score(r, c) < 100));
process.exit(low.length ? 1 : 0);
JS
