// The page: creates its parts, hands each what it needs and connects their events. The
// parts share nothing but what is handed to them here.
import { spoken, chooseLanguage, wireLanguageSwitch, chooseCaptions, rememberCaptions, pageWords } from './words.js';
import { createNarration } from './narration.js';
import { createScreen } from './screen.js';
import { createSound } from './sound.js';
import { createVideo } from './video.js';
import { createInstances } from './instances.js';
import { createCore } from './core.js';
import { createInput } from './input.js';
import { createPlayer } from './player.js';
import { createShelf } from './shelf.js';
import { createLessonSaver } from './save_lesson.js';
import { createCodePanel } from './code_panel.js';
import { lineInWords } from './code_words.js';

const byId = (id) => document.getElementById(id);
const params = new URLSearchParams(location.search);
const lang = chooseLanguage(params);
wireLanguageSwitch(document.querySelectorAll('#langs button'), params, lang);
const words = pageWords[lang];
document.documentElement.lang = lang;
const touch = matchMedia('(pointer: coarse)').matches || navigator.maxTouchPoints > 0;
const startText = byId('start-text');
startText.textContent = touch ? words.startTouch : words.start;
byId('ended-text').textContent = words.ended;
byId('again').textContent = words.again;
const full = byId('full');
full.textContent = words.full;
full.title = words.fullTitle;

// The program's rules (core.js), once its module has arrived: the screen's fit, the words
// for the list kinds and the player ask them.
let coreArrived;
const core = new Promise((ok) => { coreArrived = ok; });
const caption = byId('caption');
const narration = createNarration({ said: byId('said'), caption, button: byId('captions'), words,
                                    lang, core });
narration.showCaptions(chooseCaptions(params));

// Installable and working offline when served; opened from disk it is just the page.
if (location.protocol === 'http:' || location.protocol === 'https:') {
  const manifest = document.createElement('link');
  manifest.rel = 'manifest';
  manifest.href = 'manifest.webmanifest';
  document.head.appendChild(manifest);
  if ('serviceWorker' in navigator) navigator.serviceWorker.register('sw.js').catch(() => {});
}

const canvas = byId('screen');
const stage = byId('stage');
const screen = createScreen({ canvas, stage, side: byId('side'), panel: byId('code'), caption, core });
byId('captions').addEventListener('click', (e) => {
  rememberCaptions(narration.toggleCaptions());
  e.currentTarget.blur();
  screen.fit();
});
screen.fit();

// The code beside the picture: off unless asked (?codigo=1 or its button). While shown, the
// lit line is said in words too; while a lesson is paused its lines wait for the player's steps.
let rulesNow = null;
core.then((r) => { rulesNow = r; });
const codePanel = createCodePanel({
  box: byId('code'), button: byId('code-toggle'), words, code: core.then((r) => r.codeText(lang)),
  lit: (line, number, pointers, before) => narration.announce(lineInWords(line, number, pointers, before, lang)),
  paused: () => player.lessonOpen() && !rulesNow.playing(),
  changed: () => screen.fit(),
});
codePanel.show(params.get('codigo') === '1');
byId('code-toggle').addEventListener('click', (e) => {
  codePanel.toggle();
  e.currentTarget.blur();
});

function toggleFullscreen() {
  if (document.fullscreenElement) document.exitFullscreen();
  else if (stage.requestFullscreen) stage.requestFullscreen().catch(() => {});
}
full.addEventListener('click', (e) => {
  toggleFullscreen();
  e.currentTarget.blur();
});

const endedScreen = byId('ended');
const startScreen = byId('start');
// What covers the page: the start screen, the end screen or nothing. What a screen covers
// takes no focus and is not read, so that Tab stays on the screen shown.
function cover(which) {
  startScreen.classList.toggle('hidden', which !== 'start');
  endedScreen.classList.toggle('hidden', which !== 'ended');
  stage.inert = which !== null;
}
cover('start');
// The video is made below; the sound asks it only once it runs.
const sound = createSound({ keepAwake: () => video.recording() });
const instances = createInstances({
  draw: screen.draw,
  tone: sound.tone,
  told: (line) => (line.startsWith('code ') ? codePanel.heard(line) : narration.told(line)),
  lessonHeld: (error) => player.lessonHeld(error),
  ended: () => {
    sound.silence();
    narration.reset();
    codePanel.reset();
    document.body.dataset.state = 'ended';
    cover('ended');
  },
});
const startNote = byId('start-note');
const video = createVideo({ button: byId('p-video'), canvas, note: byId('p-note'), words,
                            soundTracks: sound.tracks, show: screen.show });
const player = createPlayer({
  box: byId('player'), startNote, words, lang, spoken, core, instances, sound, screen, narration, video,
  code: codePanel,
  onOpen: () => cover(null),
  onTakeOver: () => { document.body.dataset.state = 'running'; },
});
// The keys beside the picture: on a touch device, or when asked with ?teclas=1.
createInput({
  canvas, keys: byId('keys'), words, instances,
  showKeys: params.has('teclas') ? params.get('teclas') !== '0' : touch,
  live: () => instances.current() && !player.lessonOpen(),
  lessonOpen: player.lessonOpen,
  playerKey: player.playerKey,
  toggleFullscreen,
});

createLessonSaver({ button: byId('record'), words, latest: instances.latest });

const startOpen = byId('start-open');
const shelf = createShelf({
  words, lang, asked: params.get('leccion'), openButtons: [byId('open'), startOpen],
  fileInput: byId('lesson-file'), startOpen, startNote, startText,
  startWords: touch ? { lesson: words.startLessonTouch, program: words.startTouch }
                    : { lesson: words.startLesson, program: words.start },
  startSound: sound.start, openLesson: player.open,
});

function run() {
  instances.take().then((p) => {
    instances.begin(p);
    narration.reset();
    codePanel.reset();
    document.body.dataset.state = 'running';
    p.callMain(['--lang', lang]);
  });
}
instances.core().then((module) => coreArrived(createCore(module, lang)));
Promise.all([instances.prepare(), core]).then(() => { document.body.dataset.state = 'ready'; }, () => {
  document.body.dataset.state = 'failed';
  startText.textContent = words.failed;
});
// Browsers allow sound only after a click or a key, so the first run waits for one.
async function begin() {
  if (document.body.dataset.state !== 'ready') return;
  if (shelf.hasAsked()) {
    sound.start();
    await shelf.openAsked();
    return;
  }
  cover(null);
  sound.start();
  run();
}
startScreen.addEventListener('click', begin);
// Enter and Space start too; a focused button on the start screen (a lesson, a language)
// takes them itself.
window.addEventListener('keydown', (e) => {
  if (startScreen.classList.contains('hidden') || (e.key !== 'Enter' && e.key !== ' ')) return;
  if (e.target instanceof HTMLButtonElement || e.ctrlKey || e.altKey || e.metaKey) return;
  e.preventDefault();
  begin();
});
byId('again').addEventListener('click', () => {
  cover(null);
  run();
});
