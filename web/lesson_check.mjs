// The page's check of a lesson, run in Node.js on the very module the page loads: each
// FILE's bytes (NUL bytes and all) go to web_lesson_check, and one JSON line per file says
// whether the program takes it and the one-line message (why not, or that it has no end),
// in the language the page would tell it in: Spanish, or LANG for the files after --lang.
// usage: node web/lesson_check.mjs BUILD_WEB/trivanta.js [--lang LANG] FILE...
import { readFileSync } from 'node:fs';
import { createRequire } from 'node:module';
import path from 'node:path';

const [modulePath, ...args] = process.argv.slice(2);
const createTrivanta = createRequire(import.meta.url)(path.resolve(modulePath));
// The page's own hook for the program's end, never called here: the program does not run.
const program = await createTrivanta({ trivantaEnded() {}, print() {}, printErr() {} });
// The module's bytes of `bytes` for the length of f(at, length).
function withBytes(bytes, f) {
  const at = program._malloc(bytes.length + 1);
  program.HEAPU8.set(bytes, at);
  program.HEAPU8[at + bytes.length] = 0;
  try {
    return f(at, bytes.length);
  } finally {
    program._free(at);
  }
}
for (let i = 0; i < args.length; i++) {
  if (args[i] === '--lang') {
    withBytes(new TextEncoder().encode(args[++i]), (at) => program._web_words_in(at));
    continue;
  }
  const file = args[i];
  const taken = withBytes(readFileSync(file), (at, n) => program._web_lesson_check(at, n)) === 1;
  const message = program.UTF8ToString(program._web_lesson_message());
  console.log(JSON.stringify({ file, taken, message }));
}
