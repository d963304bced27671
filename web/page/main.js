// The page: creates its parts, hands each what it needs and connects their events. The
// parts share nothing but what is handed to them here.
import { spoken, chooseLanguage, wireLanguageSwitch, pageWords } from './words.js';
import { createNarration } from './narration.js';
import { createScreen } from './screen.js';
import { createSound } from './sound.js';
import { createVideo } from './video.js';
import { createInstances } from './instances.js';
import { createCore } from './core.js';
import { createInput } from './input.js';
import { createPlayer } from './player.js';
import { createShelf } from './shelf.js';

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
const record = byId('record');
const dot = document.createElement('span');
dot.className = 'rec-dot';
record.replaceChildren(dot, words.record);
record.title = words.recordTitle;

// The program's rules (core.js), once its module has arrived: the screen's fit, the words
// for the list kinds and the player ask them.
let coreArrived;
const core = new Promise((ok) => { coreArrived = ok; });
const caption = byId('caption');
const narration = createNarration({ said: byId('said'), caption, button: byId('captions'), words,
                                    lang, core });
narration.showCaptions(params.has('subtitulos') && params.get('subtitulos') !== '0');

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
const screen = createScreen({ canvas, stage, side: byId('side'), caption, core });
byId('captions').addEventListener('click', (e) => {
  narration.toggleCaptions();
  e.currentTarget.blur();
  screen.fit();
});
screen.fit();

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
// The video is made below; the sound asks it only once it runs.
const sound = createSound({ keepAwake: () => video.recording() });
const instances = createInstances({
  draw: screen.draw,
  tone: sound.tone,
  told: narration.told,
  lessonHeld: (error) => player.lessonHeld(error),
  ended: () => {
    sound.silence();
    document.body.dataset.state = 'ended';
    endedScreen.classList.remove('hidden');
  },
});
const startNote = byId('start-note');
const video = createVideo({ button: byId('p-video'), canvas, note: byId('p-note'), words,
                            soundTracks: sound.tracks, show: screen.show });
const player = createPlayer({
  box: byId('player'), startNote, words, lang, spoken, core, instances, sound, screen, narration, video,
  onOpen: () => {
    startScreen.classList.add('hidden');
    endedScreen.classList.add('hidden');
  },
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

// The record button: the session so far (or the last one, once it ended) as a movie the
// headless harness plays, downloaded as a file.
record.addEventListener('click', (e) => {
  e.currentTarget.blur();
  const latest = instances.latest();
  if (!latest) return;
  const script = latest.UTF8ToString(latest._web_recording());
  const link = document.createElement('a');
  link.href = URL.createObjectURL(new Blob([script], { type: 'text/plain' }));
  link.download = words.recordFile;
  link.click();
  setTimeout(() => URL.revokeObjectURL(link.href), 1000);
});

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
    document.body.dataset.state = 'running';
    p.callMain(['--lang', lang]);
  });
}
instances.core().then((module) => coreArrived(createCore(module)));
Promise.all([instances.prepare(), core]).then(() => { document.body.dataset.state = 'ready'; }, () => {
  document.body.dataset.state = 'failed';
  startText.textContent = words.failed;
});
// Browsers allow sound only after a click, so the first run waits for one.
startScreen.addEventListener('click', async () => {
  if (document.body.dataset.state !== 'ready') return;
  if (shelf.hasAsked()) {
    sound.start();
    await shelf.openAsked();
    return;
  }
  startScreen.classList.add('hidden');
  sound.start();
  run();
});
byId('again').addEventListener('click', () => {
  endedScreen.classList.add('hidden');
  run();
});
