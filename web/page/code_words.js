// A lit line of the list's code said in plain words ("p avanza a H", "K se enlaza después de
// H"), from the line's text and the letters its pointers stand on after it. A line whose
// work these forms do not cover is said as it is written, with its number.

const phrases = {
  es: {
    head: 'cabezera', next: 'sig', prev: 'ant',
    movesTo: (p, l) => `${p} avanza a ${l}`,
    isAt: (p, l) => `${p} está en ${l}`,
    linkedAfter: (l, a) => `${l} se enlaza después de ${a}`,
    linkedBefore: (l, b) => `${l} se enlaza antes de ${b}`,
    headIs: (l) => `${l} es ahora la cabezera`,
    focusOn: (l) => `El foco pasa a ${l}`,
    freed: (l) => `${l} sale de la lista`,
    line: (n, text) => `Línea ${n}: ${text}`,
  },
  en: {
    head: 'head', next: 'next', prev: 'prev',
    movesTo: (p, l) => `${p} moves on to ${l}`,
    isAt: (p, l) => `${p} is at ${l}`,
    linkedAfter: (l, a) => `${l} is linked after ${a}`,
    linkedBefore: (l, b) => `${l} is linked before ${b}`,
    headIs: (l) => `${l} is the head now`,
    focusOn: (l) => `The focus moves to ${l}`,
    freed: (l) => `${l} comes out of the list`,
    line: (n, text) => `Line ${n}: ${text}`,
  },
};

// `text`: the line as the code file writes it; `number`: its number; `pointers`: each
// pointer's name with the letter of the node it stands on after the line ({ p: 'H' });
// `before`: the same before it (a freed node's pointer names nothing after); `lang`: es or en.
export function lineInWords(text, number, pointers, before, lang) {
  const w = phrases[lang] || phrases.es;
  const code = text.trim();
  const at = (name) => pointers[name];
  let m;
  // "p = p->sig;", "t = adelante ? t->sig : t->ant;": a pointer steps along its own links.
  if ((m = /^(\w+) = (.*);$/.exec(code)) && at(m[1])) {
    const [, p, right] = m;
    if (p === 'focus') return w.focusOn(at(p));
    return right.includes(`${p}->`) ? w.movesTo(p, at(p)) : w.isAt(p, at(p));
  }
  // "p->sig = n;", "n->ant = p;": a node linked after or before another, both named.
  if ((m = /^(\w+)->(\w+) = (\w+);$/.exec(code)) && at(m[1]) && at(m[3])) {
    if (m[2] === w.next) return w.linkedAfter(at(m[3]), at(m[1]));
    if (m[2] === w.prev) return w.linkedBefore(at(m[3]), at(m[1]));
  }
  if ((m = /^(\w+) = (\w+);$/.exec(code)) && at(m[2])) {
    if (m[1] === w.head) return w.headIs(at(m[2]));
    if (m[1] === 'focus') return w.focusOn(at(m[2]));
  }
  if ((m = /^free\((\w+)\);$/.exec(code)) && before[m[1]]) return w.freed(before[m[1]]);
  return w.line(number, code);
}
