// What the lesson shows and what just happened, in words: always for screen readers (a
// polite live region), and as a caption line under the picture when asked (?subtitulos=1
// or the page's button). The program's rules (core, a promise) name the list kinds in the
// page's language `lang`.

// A notice's lines told as sentences: each ends with a stop unless it ends with a sign of
// its own (a question, "...", a comma that runs on into the next line).
const sentences = (lines) => lines.map((l) => l.trim()).filter(Boolean)
  .map((l) => (/[.?!:,]$/.test(l) ? l : l + '.')).join(' ');

export function createNarration({ said, caption, button, words, lang, core }) {
  let rules = null;
  core.then((r) => { rules = r; });
  button.textContent = words.captions;
  button.title = words.captionsTitle;
  let happened = null;  // what just happened, told together with the list it leaves

  function showCaptions(on) {
    caption.classList.toggle('hidden', !on);
    button.setAttribute('aria-pressed', String(on));
    return on;
  }
  function say(text) {
    said.textContent = text;
    caption.textContent = text;
  }
  // One line of the program's account, as its event log words it: "list KIND plain|circular
  // LETTERS", "node-in L [after A] [before B]", "node-out L", "notice TEXT" (a line feed
  // between the notice's lines), "notice-closed", "figure-at L".
  function told(line) {
    const [what, ...rest] = line.split(' ');
    if (what === 'node-in') {
      const [letter, ...around] = rest;
      const at = Object.fromEntries([[around[0], around[1]], [around[2], around[3]]]);
      happened = at.after ? words.inAfter(letter, at.after)
        : at.before ? words.inBefore(letter, at.before) : words.inAlone(letter);
    } else if (what === 'node-out') {
      happened = words.out(rest[0]);
    } else if (what === 'list') {
      const [kindKey, linking, letters] = rest;
      const circular = linking === 'circular';
      const told = rules && rules.kind(kindKey, circular, lang);
      const sep = told && told.oneWay ? ' \u2192 ' : ' \u2194 ';
      const chain = letters === '-' ? words.empty
        : [...letters, ...(circular ? [letters[0]] : [])].join(sep);
      const shown = `${told ? told.name : kindKey}: ${chain}`;
      say(happened ? `${happened}. ${shown}` : shown);
      happened = null;
    } else if (what === 'notice') {
      say(sentences(rest.join(' ').split('\n')));
    } else if (what === 'notice-closed') {
      say('');
    } else if (what === 'figure-at') {
      say(words.figureAt(rest[0]));
    }
  }
  // A new run starts with nothing told, and an ended one leaves nothing told.
  function reset() {
    happened = null;
    say('');
  }
  return {
    told,
    reset,
    // A word of the page's own about what just happened (the program went live, say).
    announce: say,
    showCaptions,
    // The captions switched; whether they are shown now.
    toggleCaptions: () => showCaptions(caption.classList.contains('hidden')),
  };
}
