// The code beside the picture: the list operation the program is carrying out, its lit line
// and the nodes its pointers stand on ("p → H"). The program tells each line it reaches
// ("code OPERATION LINE NAME=LETTER ..."); lines it goes through at one moment (an
// insertion is instantaneous) are lit one after another at the reader's pace, and the last
// stays lit. Lines that come at a later moment while some still wait (the next step of a
// walk) pass over those to the last of them, so that the panel keeps up with the figure.
// While a lesson is paused the lines wait for a step.

export const linePaceMs = 330;
// Lines still to be lit are kept up to this many: a seek through a lesson tells far more
// than anyone could read, and only the latest of them matter.
const mostPending = 40;

// The code file's operations: "== NAME" starts one, "NUMBER|TEXT" is a line of it; lines
// starting with # and empty ones do not count.
export function parseCode(text) {
  const operations = new Map();
  let lines = null;
  for (const raw of text.split('\n')) {
    if (raw.startsWith('#') || raw.trim() === '') continue;
    if (raw.startsWith('== ')) {
      lines = [];
      operations.set(raw.slice(3).trim(), lines);
    } else if (lines && raw.includes('|')) {
      lines.push(raw.slice(raw.indexOf('|') + 1));
    }
  }
  return operations;
}

// box: the panel; button: shows and hides it; code: a promise of the code file's text;
// lit(line, number, pointers, before): a line was lit while the panel is shown, with the
// pointers of the line lit before it in the same operation; paused(): whether
// the lesson player holds the lines for its steps; changed(): the panel was shown or hidden.
export function createCodePanel({ box, button, words, code, lit, paused, changed }) {
  let operations = new Map();
  code.then((text) => { operations = parseCode(text); });
  button.textContent = words.code;
  button.title = words.codeTitle;
  box.setAttribute('aria-label', words.code);
  const pointersRow = document.createElement('div');
  pointersRow.className = 'code-pointers';
  const list = document.createElement('ol');
  list.className = 'code-lines';
  box.append(pointersRow, list);
  let pending = [];
  // The program's moment, as the page sees it: the lines of one run of the program between
  // two of its waits come in one task of the page.
  let moment = 0, momentOpen = false;
  function now() {
    if (!momentOpen) {
      momentOpen = true;
      moment++;
      queueMicrotask(() => { momentOpen = false; });
    }
    return moment;
  }
  let shownOperation = null;
  let shownPointers = {};
  let litCame = 0;  // the moment of the line lit last
  let timer = null;

  const shown = () => !box.classList.contains('hidden');
  // A long code scrolls in the panel: the lit line stays in view (a hidden panel is left
  // alone, so that it costs no layout).
  const keepLitInView = () => list.querySelector('li.lit')?.scrollIntoView({ block: 'nearest' });
  function show(on) {
    box.classList.toggle('hidden', !on);
    button.setAttribute('aria-pressed', String(on));
    changed();
    if (on) keepLitInView();
    return on;
  }
  function light({ operation, number, pointers, came }) {
    litCame = came;
    const lines = operations.get(operation);
    if (!lines) return;
    const before = operation === shownOperation ? shownPointers : {};
    if (operation !== shownOperation) {
      list.replaceChildren(...lines.map((text) => {
        const item = document.createElement('li');
        item.textContent = text.replaceAll('->', '-\u2060>');  // "->" is never broken across rows
        return item;
      }));
      shownOperation = operation;
    }
    [...list.children].forEach((item, i) => {
      const on = i === number - 1;
      item.classList.toggle('lit', on);
      if (on) item.setAttribute('aria-current', 'step');
      else item.removeAttribute('aria-current');
    });
    if (shown()) keepLitInView();
    pointersRow.textContent = Object.entries(pointers).map(([n, l]) => `${n} \u2192 ${l}`).join('   ');
    box.dataset.operation = operation;
    box.dataset.line = String(number);
    shownPointers = pointers;
    if (shown() && lines[number - 1] !== undefined) lit(lines[number - 1], number, pointers, before);
  }
  // Lights the next pending line, and waits the reader's pace before the one after it
  // unless the player is paused, whose steps light the rest.
  function next() {
    timer = null;
    if (pending.length === 0) return;
    light(pending.shift());
    if (!paused()) timer = setTimeout(next, linePaceMs);
  }
  // One line of the program's account: "code OPERATION LINE [NAME=LETTER ...]".
  function heard(line) {
    const [, operation, number, ...named] = line.split(' ');
    const pointers = Object.fromEntries(named.map((pair) => pair.split('=')));
    const came = now();
    if (pending.length > 0 && came > pending.at(-1).came) {
      light(pending.at(-1));
      pending = [];
      clearTimeout(timer);
      timer = paused() ? null : setTimeout(next, linePaceMs);
    }
    pending.push({ operation, number: Number(number), pointers, came });
    if (pending.length > mostPending) pending = pending.slice(-mostPending);
    // Paused, only a moment's first line is lit at once; its others wait for steps.
    if (!timer && !(paused() && came === litCame)) next();
  }
  return {
    heard,
    show,
    toggle: () => show(!shown()),
    shown,
    // A step of the paused player: the next pending line, if there is one (true).
    step() {
      if (!shown() || pending.length === 0) return false;
      light(pending.shift());
      return true;
    },
    // Playing again: the pending lines go on at the reader's pace.
    resume: () => { if (!timer) next(); },
    // A new run: nothing lit.
    reset() {
      pending = [];
      clearTimeout(timer);
      timer = null;
      shownOperation = null;
      shownPointers = {};
      list.replaceChildren();
      pointersRow.textContent = '';
      delete box.dataset.operation;
      delete box.dataset.line;
    },
  };
}
