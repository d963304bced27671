// The program's rules as a page calls them (hosts/web/*_exports.cpp), on the very module
// the page loads: a lesson's outline, and what each control does to the moment wished,
// with plain numbers and the page's clock; how a list kind is told in words; the picture's
// fit.
// usage: node web/player_exports_test.mjs BUILD_WEB/trivanta.js
import assert from 'node:assert/strict';
import { createRequire } from 'node:module';
import path from 'node:path';
import test from 'node:test';

const createTrivanta = createRequire(import.meta.url)(path.resolve(process.argv[2]));
// The page's own hook for the program's end, never called here: the program does not run.
const core = await createTrivanta({ trivantaEnded() {}, print() {}, printErr() {} });

// Two presses (the first held over two reads), a key, an extended key (two codes at one
// moment), the end at 205 s.
const lesson = [
  'trivanta-movie 1',
  '1000 5 mouse 1 10 10',
  '1100 3 mouse 1 20 20',
  '1500 2 mouse 0 20 20',
  '4000 9 getch 13',
  '6000 4 getch 0',
  '6000 1 getch 77',
  '205000 7 end',
  '',
].join('\n');

// The text's bytes into the module's memory, as the page gives them; 1 when it is a lesson.
function read(text) {
  const bytes = new TextEncoder().encode(text);
  const at = core._malloc(bytes.length + 1);
  core.HEAPU8.set(bytes, at);
  const taken = core._web_outline_read(at, bytes.length);
  core._free(at);
  return taken;
}
const wish = () => ({ moment: core._web_player_moment(0), playing: core._web_player_playing() });

test('the outline: the end and each input of the child, those at one moment one', () => {
  assert.equal(read(lesson), 1);
  assert.equal(core._web_outline_end_ms(), 205000);
  const inputs = [];
  for (let i = 0; i < core._web_outline_inputs(); i++) inputs.push(core._web_outline_input_ms(i));
  assert.deepEqual(inputs, [1000, 4000, 6000]);
  assert.equal(core._web_outline_input_ms(3), -1);
  assert.equal(core._web_outline_input_ms(-1), -1);
});

test('what is no lesson is refused, and the lesson read before stays', () => {
  assert.equal(read(lesson), 1);
  for (const text of ['', 'click 10 10\n', 'trivanta-movie 1\n100 1 getch 300\n']) {
    assert.equal(read(text), 0, JSON.stringify(text));
  }
  assert.equal(core._web_outline_read(0, 10), 0, 'no bytes');
  assert.equal(core._web_outline_read(1, 64 << 20), 0, 'more than a lesson can be');
  assert.equal(core._web_outline_end_ms(), 205000);
});

test('steps on and back, each paused', () => {
  assert.equal(read(lesson), 1);
  const cases = [
    // [from, control, wanted]
    [0, 'step', 1500],
    [1500, 'step', 4500],
    [4600, 'step', 6500],
    [6500, 'step', 205000],
    [8000, 'step_back', 5999],
    [5999, 'step_back', 3999],
    [999, 'step_back', 0],
  ];
  for (const [from, control, wanted] of cases) {
    core._web_player_seek(from, 0);
    core._web_player_toggle_play(0);
    core[`_web_player_${control}`](0);
    assert.deepEqual(wish(), { moment: wanted, playing: 0 }, `${control} from ${from}`);
  }
});

test('plays on the page clock at its speeds and pauses at the end; play there starts again', () => {
  assert.equal(read(lesson), 1);
  const speeds = [];
  for (let i = 0; i < core._web_player_speeds(); i++) speeds.push(core._web_player_speed_at(i));
  assert.deepEqual(speeds, [0.5, 1, 2, 4]);
  core._web_player_toggle_play(100);
  assert.equal(core._web_player_playing(), 1);
  assert.equal(core._web_player_moment(1100), 1000);
  core._web_player_set_speed(2, 1100);
  assert.equal(core._web_player_moment(2100), 3000);
  for (const wrong of [0, -1, 3, NaN, Infinity]) core._web_player_set_speed(wrong, 2100);
  assert.equal(core._web_player_speed(), 2, 'what is no speed changes nothing');
  core._web_player_faster(1, 2100);
  core._web_player_faster(1, 2100);
  assert.equal(core._web_player_speed(), 4, '4x is the fastest');
  core._web_player_seek(NaN, 2100);
  assert.equal(core._web_player_moment(2100), 3000, 'what is no moment changes nothing');
  assert.equal(core._web_player_moment(1e9), 205000, 'never past the end');
  assert.equal(core.UTF8ToString(core._web_player_clock(1e9)), '3:25 / 3:25');
  core._web_player_follow(1e9);
  assert.equal(core._web_player_playing(), 0, 'paused at the end');
  core._web_player_toggle_play(2e9);
  assert.deepEqual({ moment: core._web_player_moment(2e9), playing: core._web_player_playing() },
                   { moment: 0, playing: 1 }, 'play at the end plays again from the start');
  core._web_player_seek(14000, 2e9);
  core._web_player_pause(2e9 + 999);
  assert.deepEqual({ moment: core._web_player_moment(3e9), playing: core._web_player_playing() },
                   { moment: 14000 + 999 * 4, playing: 0 }, 'paused where it was, at 4x');
  assert.equal(core.UTF8ToString(core._web_player_clock(3e9)), '0:17 / 3:25');
});

// A string in the module's memory, as the page gives it, for the length of f(at).
function withText(text, f) {
  const bytes = new TextEncoder().encode(text + '\0');
  const at = core._malloc(bytes.length);
  core.HEAPU8.set(bytes, at);
  try {
    return f(at);
  } finally {
    core._free(at);
  }
}

test('each kind of the account told in words in each language, and how its links go', () => {
  const cases = [
    // [kind, circular, language, name, one way]
    ['sencilla', 0, 'es', 'Lista sencilla', 1],
    ['sencilla', 1, 'en', 'Single circular list', 1],
    ['doble', 1, 'es', 'Lista doble circular', 0],
    ['doble', 0, 'en', 'Double list', 0],
    ['pila-cola', 0, 'es', 'PILA-COLA', 0],
    ['pila-cola', 1, 'en', 'Both ends', 0],
    ['triple', 0, 'es', '', 0],
    ['sencilla', 0, 'fr', '', 1],
  ];
  for (const [kind, circular, lang, name, oneWay] of cases) {
    const told = withText(kind, (k) => withText(lang, (l) => core.UTF8ToString(core._web_kind_name(k, circular, l))));
    assert.equal(told, name, `${kind} ${circular} ${lang}`);
    assert.equal(withText(kind, (k) => core._web_kind_one_way(k)), oneWay, kind);
  }
});

test('the picture fits as every host fits it: the largest 4:3 of whole pixels, a whole factor', () => {
  const cases = [
    // [width, height, picture width, whole factor]
    [1304, 1000, 1304, 2],
    [1366, 768, 1024, 1],
    [2732, 1536, 2048, 3],
    [640, 480, 640, 1],
    [639, 480, 636, 1],
    [3, 100, 0, 1],
    [0, 0, 0, 1],
  ];
  for (const [w, h, width, factor] of cases) {
    assert.deepEqual([core._web_fit_width(w, h), core._web_fit_factor(w, h)], [width, factor], `${w} x ${h}`);
  }
});
