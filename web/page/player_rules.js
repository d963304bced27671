// The lesson player's rules: what a lesson file is, where a step goes, the speeds' order
// and the clock's text.

// A step shows what the child's input did for this long.
const kStepShowMs = 500;

// A lesson's text checked line by line as the program reads movies, so that the program
// is only ever given one it takes; its length, and the moments of the child's presses
// and keys. null for a text that is not a movie of this version.
export function readLesson(text) {
  const lines = text.split('\n');
  if (lines[0].replace(/\r$/, '') !== 'trivanta-movie 1') return null;
  const forms = { mouse: [7, 65535, 65535], kbhit: [1], getch: [255], port: [255], time: [23, 59] };
  const number = (w) => (/^\d{1,15}$/.test(w) ? Number(w) : -1);
  let ms = 0, end = null, down = false;
  const inputs = [];
  for (let n = 1; n < lines.length; n++) {
    const w = lines[n].replace(/\r$/, '').split(/[ \t]+/).filter(Boolean);
    if (!w.length || w[0].startsWith('#')) continue;
    let first = 0;
    if (number(w[0]) >= 0) {
      if (w.length < 3 || number(w[1]) < 0 || number(w[0]) < ms) return null;
      ms = number(w[0]);
      first = 2;
    }
    const what = w[first];
    const output = ['shot', 'dump', 'dac'].includes(what);
    if (end !== null && !(output && first === 0)) return null;
    if (output) {
      if (w.length < first + 2) return null;
    } else if (what === 'end' && first === 2) {
      if (w.length !== 3) return null;
      end = ms;
    } else {
      const form = forms[what];
      if (!form || first === 0 || w.length - first - 1 !== form.length) return null;
      const v = w.slice(first + 1).map(number);
      if (v.some((x, i) => x < 0 || x > form[i])) return null;
      if (what === 'getch') inputs.push(ms);
      if (what === 'mouse') {
        const now = v[0] !== 0;
        if (now && !down) inputs.push(ms);
        down = now;
      }
    }
  }
  return { end: end ?? ms, inputs };
}

// The moment a step from `now` goes to: until a while after the child's next input (not
// into the one after it), else the lesson's end.
export function stepTarget(lesson, now) {
  const { inputs, end } = lesson;
  for (let i = 0; i < inputs.length; i++) {
    const until = Math.min(inputs[i] + kStepShowMs, (inputs[i + 1] ?? Infinity) - 1, end);
    if (until > now + 1) return until;
  }
  return end;
}

// The speed `by` places from `speed` among `speeds` (in order), held at the ends.
export function neighbourSpeed(speeds, speed, by) {
  const at = speeds.indexOf(speed);
  return speeds[Math.max(0, Math.min(speeds.length - 1, at + by))];
}

// A moment as the player's clock shows it: minutes and seconds.
export function clock(ms) {
  const s = Math.floor(ms / 1000);
  return `${Math.floor(s / 60)}:${String(s % 60).padStart(2, '0')}`;
}
