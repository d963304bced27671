// Joins the page's script modules (web/page/*.js, from its main) into the one page, so that
// it opens from disk, where a browser loads no module. Each module becomes a function of
// its own that returns its exports, called once, after the modules it imports; the page's
// module tag in the shell is replaced by the joined script.
// Takes only the forms the page uses: `import { a, b } from './file.js';` on one line and
// `export function|async function|const|class NAME`; anything else is refused.
// usage: node web/join_page.mjs SHELL_HTML OUT_HTML
import { readFileSync, writeFileSync } from 'node:fs';
import path from 'node:path';

const [shellPath, outPath] = process.argv.slice(2);
const shell = readFileSync(shellPath, 'utf8');
const tag = /<script type="module" src="(page\/[\w.]+\.js)"><\/script>/;
const found = shell.match(tag);
if (!found) fail(`${shellPath}: no <script type="module" src="page/....js"> to replace`);

function fail(message) {
  console.error(`join_page: ${message}`);
  process.exit(1);
}

const joined = [];  // each module's function, in an order that puts imports first
const done = new Set();
function join(file, chain) {
  if (chain.includes(file)) fail(`modules import each other: ${[...chain, file].join(' -> ')}`);
  if (done.has(file)) return;
  const name = '$' + path.basename(file, '.js');
  if (!/^\$[A-Za-z_]\w*$/.test(name)) fail(`${file}: a module's name must be a plain identifier`);
  const lines = readFileSync(file, 'utf8').split('\n');
  const imports = [], exports = [];
  const body = lines.map((line, n) => {
    const where = `${file}:${n + 1}`;
    if (/<\/script/i.test(line)) fail(`${where}: "</script" would end the page's script`);
    if (/^\s*import\b/.test(line)) {
      const m = line.match(/^import \{([^}]*)\} from '\.\/([\w]+\.js)';\s*$/);
      if (!m) fail(`${where}: an import the page's join does not take: ${line}`);
      const names = m[1].split(',').map((s) => s.trim()).filter(Boolean)
        .map((s) => s.replace(/^(\w+) as (\w+)$/, '$1: $2'));
      imports.push(path.join(path.dirname(file), m[2]));
      return `const { ${names.join(', ')} } = $${path.basename(m[2], '.js')};`;
    }
    if (/^\s*export\b/.test(line)) {
      const m = line.match(/^export ((?:async )?function\*? |const |class )([A-Za-z_$][\w$]*)/);
      if (!m) fail(`${where}: an export the page's join does not take: ${line}`);
      exports.push(m[2]);
      return line.slice('export '.length);
    }
    return line;
  });
  for (const imported of imports) join(imported, [...chain, file]);
  done.add(file);
  joined.push(`// ---- ${path.basename(file)}\nconst ${name} = (() => {\n${body.join('\n')}\n` +
              `return { ${exports.join(', ')} };\n})();`);
}
join(path.join(path.dirname(shellPath), found[1]), []);

const script = `<script>\n(() => {\n'use strict';\n${joined.join('\n')}\n})();\n</script>`;
writeFileSync(outPath, shell.replace(tag, () => script));
