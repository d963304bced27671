// The page's check of a lesson, run in Node.js on the very module the page loads: each
// FILE's bytes (NUL bytes and all) go to web_lesson_check, and one JSON line per file says
// whether the program takes it and the one-line message (why not, or that it has no end).
// usage: node web/lesson_check.mjs BUILD_WEB/trivanta.js FILE...
import { readFileSync } from 'node:fs';
import { createRequire } from 'node:module';
import path from 'node:path';

const [modulePath, ...files] = process.argv.slice(2);
const createTrivanta = createRequire(import.meta.url)(path.resolve(modulePath));
// The page's own hook for the program's end, never called here: the program does not run.
const program = await createTrivanta({ trivantaEnded() {}, print() {}, printErr() {} });
for (const file of files) {
  const bytes = readFileSync(file);
  const at = program._malloc(Math.max(bytes.length, 1));
  program.HEAPU8.set(bytes, at);
  const taken = program._web_lesson_check(at, bytes.length) === 1;
  program._free(at);
  const message = program.UTF8ToString(program._web_lesson_message());
  console.log(JSON.stringify({ file, taken, message }));
}
