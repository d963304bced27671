// The page's contract with the program (web/contract.txt) against the code on both sides:
// every function of the module the page calls is exported, and every export is one the web
// host defines (or the C library's allocator, for the tests' buffers); every runtime
// method the page calls on an instance is listed; the hooks the page hands the module are
// exactly the listed ones, and exactly those the web host calls.
// usage: node web/contract_test.mjs [ROOT]
import { readFileSync, readdirSync } from 'node:fs';
import path from 'node:path';

const root = process.argv[2] || path.join(path.dirname(new URL(import.meta.url).pathname), '..');
const read = (dir, ext) => readdirSync(path.join(root, dir)).filter((f) => f.endsWith(ext))
  .map((f) => readFileSync(path.join(root, dir, f), 'utf8')).join('\n');
const contract = { export: new Set(), runtime: new Set(), hook: new Set() };
for (const line of readFileSync(path.join(root, 'web/contract.txt'), 'utf8').split('\n')) {
  if (!line.trim() || line.startsWith('#')) continue;
  const [kind, name, ...rest] = line.trim().split(/\s+/);
  if (!contract[kind] || !name || rest.length) throw new Error(`contract.txt: not a line it takes: ${line}`);
  contract[kind].add(name);
}
const page = read('web/page', '.js');
const host = read('hosts/web', '.cpp');
const all = (text, re) => new Set([...text.matchAll(re)].map((m) => m[1]));
const faults = [];
const same = (what, listed, found) => {
  for (const n of found) if (!listed.has(n)) faults.push(`${what} ${n} is not in contract.txt`);
  for (const n of listed) if (!found.has(n)) faults.push(`${what} ${n} of contract.txt is not there`);
};

// The page calls the module's C functions as instance._name(...).
for (const n of all(page, /\.(_\w+)\s*\(/g)) {
  if (!contract.export.has(n)) faults.push(`the page calls ${n}, which contract.txt does not export`);
}
const defined = all(host, /EMSCRIPTEN_KEEPALIVE[^(]*?\b(\w+)\s*\(/g);
for (const n of contract.export) {
  if (!['_main', '_malloc', '_free'].includes(n) && !defined.has(n.slice(1)))
    faults.push(`contract.txt exports ${n}, which hosts/web does not define`);
}
// The page's names for an instance of the module: program, p, current, latest, module.
const methods = all(page, /\b(?:program|p|current|latest|module)\.([A-Za-z]\w*)/g);
methods.delete('box');  // the page's own field on an instance: its sleep
same('the runtime method the page calls', contract.runtime, methods);
same('the hook the page hands over', contract.hook, all(page, /\b(trivanta[A-Z]\w*)\s*:/g));
same('the hook the web host calls', contract.hook, all(host, /\bModule\.(trivanta[A-Z]\w*)/g));

for (const f of faults) console.log(`FAIL ${f}`);
if (faults.length) process.exit(1);
console.log('contract: the page and the web host keep to web/contract.txt');
