// The code panel's lines said in words, in both languages, on the lines of the program's own
// code files: a pointer that steps, a node linked after or before another, the head, the
// focus, a node freed, and a line no form covers said as it is written.
// usage: node web/code_words_test.mjs SOURCE_DIR
import { readFileSync } from 'node:fs';
import path from 'node:path';
import { parseCode } from './page/code_panel.js';
import { lineInWords } from './page/code_words.js';

const root = process.argv[2];
const code = Object.fromEntries(['es', 'en'].map((lang) =>
  [lang, parseCode(readFileSync(path.join(root, `texts/codigo_${lang}.txt`), 'utf8'))]));
let failures = 0;
// Operation, line, pointers, and the words in Spanish and English.
const cases = [
  ['sencilla-insertar', 5, { p: 'H', n: 'K' }, 'p avanza a H', 'p moves on to H'],
  ['sencilla-insertar', 3, { p: 'E', n: 'K' }, 'p está en E', 'p is at E'],
  ['sencilla-insertar', 12, { p: 'H', n: 'K' }, 'K se enlaza después de H', 'K is linked after H'],
  ['doble-insertar', 14, { p: 'H', n: 'K' }, 'H se enlaza antes de K', 'H is linked before K'],
  ['sencilla-insertar', 9, { n: 'A' }, 'A es ahora la cabezera', 'A is the head now'],
  ['sencilla-insertar', 14, { n: 'K' }, 'El foco pasa a K', 'The focus moves to K'],
  // A freed node is named by where its pointer stood before the line.
  ['sencilla-sacar', 12, { a: 'H' }, 'K sale de la lista', 'K comes out of the list', { t: 'K', a: 'H' }],
  ['doble-sacar', 7, { t: 'M' }, 't avanza a M', 't moves on to M'],
  // Without the pointer's letter (a NULL pointer is left out) the line is read as written.
  ['sencilla-insertar', 12, { n: 'K' }, 'Línea 12: p->sig = n;', 'Line 12: p->next = n;'],
  ['sencilla-insertar', 7, {}, 'Línea 7: if (p == NULL) {', 'Line 7: if (p == NULL) {'],
];
for (const [operation, number, pointers, es, en, before = {}] of cases) {
  const said = [es, en];
  ['es', 'en'].forEach((lang, i) => {
    const line = code[lang].get(operation)?.[number - 1];
    const got = line === undefined ? `(no line ${number} of ${operation})` : lineInWords(line, number, pointers, before, lang);
    const ok = got === said[i];
    if (!ok) failures++;
    console.log(`${ok ? 'ok  ' : 'FAIL'} ${lang} ${operation} ${number}: "${got}"${ok ? '' : ` (wanted "${said[i]}")`}`);
  });
}
process.exit(failures ? 1 : 0);
