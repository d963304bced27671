// The lesson player in the engine ENGINE names (web/engine.mjs): a shipped lesson opened
// with ?leccion=, played, paused, stepped, sought forward and back, each moment's picture
// compared pixel for pixel with the native harness's replay of the lesson at the same read,
// its sound by speed; on a tablet, taken over with a tap, a node placed by taps, and the new
// recording (the lesson up to there and what was done after) replayed in the harness to the
// same screens. Also: names that could lead out of lessons/ are refused, the shelf lists
// the page language's lessons, a file that is not a lesson is refused, and a lesson saved
// as a video is a WebM with pictures and sound. The parts that need what only Chromium's
// driver gives (touch, a file chooser, downloads) say they are skipped in the other engines.
// usage: node web/player_test.mjs SITE_DIR HARNESS HARNESS_DATA WORK_DIR
import { spawnSync } from 'node:child_process';
import { mkdtempSync, readFileSync, writeFileSync } from 'node:fs';
import http from 'node:http';
import path from 'node:path';
import { Session, firstDifference, readPng, runParts, snapshot, withShots } from './conformance.mjs';
import { siteHandler } from './serve.mjs';
import { engineName, launchEngine } from './engine.mjs';

const [siteArg, programArg, data, work] = process.argv.slice(2);
const program = path.resolve(programArg);
const site = path.resolve(siteArg);
const harness = { program, data, work };
// The site as a server serves it; the test notes which files were asked for.
const requested = [];
const serve = siteHandler(site);
const server = http.createServer((req, res) => {
  requested.push(decodeURIComponent(new URL(req.url, 'http://x').pathname).replace(/^\/+/, '') || 'index.html');
  serve(req, res);
});
await new Promise((ok) => server.listen(0, '127.0.0.1', ok));
const url = `http://127.0.0.1:${server.address().port}/`;
const browser = await launchEngine({ args: ['--disable-gpu', '--no-first-run', '--autoplay-policy=no-user-gesture-required'] });
let failures = 0;
function check(ok, what) {
  console.log(`${ok ? 'ok  ' : 'FAIL'} ${what}`);
  if (!ok) failures++;
}
async function until(page, what, condition, ms = 10000) {
  const end = Date.now() + ms;
  while (Date.now() < end) {
    if (await condition()) return true;
    await page.waitForTimeout(50);
  }
  check(false, what);
  return false;
}
const moment = (page) => page.evaluate(() => Number(document.body.dataset.lessonMoment));
const playing = (page) => page.evaluate(() => document.body.dataset.lessonPlaying === 'true');
// The picture once the program has stopped changing it (a paused lesson is still).
async function settled(page) {
  let last = await snapshot(page);
  for (let i = 0; i < 100; i++) {
    await page.waitForTimeout(150);
    const now = await snapshot(page);
    if (now.reads === last.reads && now.rgb.equals(last.rgb)) return now;
    last = now;
  }
  return last;
}
// Moves the timeline to `ms` as a drag of it does, and how long until the picture of that
// moment is on the canvas (the first one put there after the seek).
const seekTo = (page, ms) => page.evaluate((ms) => new Promise((done) => {
  const canvas = document.getElementById('screen'), t = document.getElementById('p-time');
  const start = performance.now();
  const watch = new MutationObserver(() => {
    watch.disconnect();
    done(performance.now() - start);
  });
  watch.observe(canvas, { attributes: true, attributeFilter: ['data-reads'] });
  t.value = ms;
  t.dispatchEvent(new Event('input'));
  setTimeout(() => { watch.disconnect(); done(-1); }, 5000);
}), ms);

// A page at `viewport` with the shelf's lesson `name` asked for (?leccion=), opened with a
// click on the start screen.
async function withLesson(viewport, name, before) {
  const page = await browser.newPage({ viewport });
  if (before) await page.addInitScript(before);
  await page.goto(`${url}?leccion=${name}`);
  await page.waitForSelector('body[data-state=ready]', { timeout: 30000 });
  await page.click('#start');
  await page.waitForSelector('body[data-state=lesson]', { timeout: 10000 });
  return page;
}

// The lesson's screens at the page's moments, against its replay in the harness.
function againstHarness(lesson, lang, moments, ends = false) {
  const dir = mkdtempSync(path.join(work, 'lesson-'));
  const shots = withShots(lesson, moments.map((m, i) => ({ ...m, file: `m${i}.png` })));
  writeFileSync(path.join(dir, 'movie.txt'), shots.text);
  const run = spawnSync(program, ['--script', path.join(dir, 'movie.txt'), '--lang', lang, '--out', dir],
                        { cwd: data, encoding: 'utf8' });
  if (run.status !== (ends ? 0 : 3)) return `the harness's replay ended with ${run.status}: ${run.stderr}`;
  for (let i = 0; i < moments.length; i++) {
    const d = firstDifference(moments[i].rgb, readPng(path.join(dir, `m${i}.png`)), [[0, 0], [0, 0]]);
    if (d) return `at "${moments[i].label}" (${moments[i].reads} reads) ${d.count} pixels differ, the first at (${d.x}, ${d.y}): page ${d.page}, harness ${d.harness}`;
  }
  return null;
}

async function playsAShippedLesson() {
  const page = await browser.newPage({ viewport: { width: 1366, height: 768 } });
  const errors = [];
  page.on('pageerror', (e) => errors.push(String(e)));
  const name = 'sencilla-es.movie';
  const lesson = readFileSync(path.join(site, 'lessons', name), 'utf8');
  // The tones the page plays: each frequency it sets on its oscillator.
  await page.addInitScript(() => {
    window.tones = 0;
    const set = AudioParam.prototype.setValueAtTime;
    AudioParam.prototype.setValueAtTime = function (value, at) {
      if (value >= 20) window.tones++;
      return set.call(this, value, at);
    };
  });
  await page.goto(`${url}?leccion=${name}`);
  await page.waitForSelector('body[data-state=ready]', { timeout: 30000 });
  check((await page.textContent('#start-text')) === 'Haz clic para ver la lección',
        'with ?leccion= the start screen offers the lesson');
  await page.click('#start');
  await page.waitForSelector('body[data-state=lesson]', { timeout: 10000 });
  // Every control beside the picture, none over it, each big enough for a finger.
  const picture = await page.locator('#screen').boundingBox();
  let small = [], over = [];
  for (const b of await page.locator('#player button, #p-time').all()) {
    const r = await b.boundingBox();
    if (r.width < 44 || r.height < 44) small.push(await b.evaluate((e) => e.id || e.textContent));
    if (r.x < picture.x + picture.width && picture.x < r.x + r.width && r.y < picture.y + picture.height &&
        picture.y < r.y + r.height) over.push(await b.evaluate((e) => e.id || e.textContent));
  }
  check(small.length === 0, `every control of the player is at least 44 x 44 CSS pixels ${small.join(' ')}`);
  check(over.length === 0, `no control of the player covers the picture ${over.join(' ')}`);
  await page.screenshot({ path: path.join(work, 'player.png') });

  const looked = [];
  const look = async (label) => looked.push({ label, ...(await settled(page)) });
  // Plays: at 1 x the moment goes on with the page's time, and the intro runs.
  const t0 = await moment(page);
  await page.waitForTimeout(1500);
  const t1 = await moment(page);
  check(await playing(page) && t1 - t0 > 1000 && t1 - t0 < 2500, `the lesson plays at 1 x (${t0} -> ${t1} ms in 1.5 s)`);
  await page.click('[data-speed="4"]');
  await page.waitForTimeout(1000);
  const t2 = await moment(page);
  check(t2 - t1 > 3000, `at 4 x it plays four times as fast (${t1} -> ${t2} ms in about 1 s)`);
  // Paused with the space key: the moment and the picture stay.
  await page.keyboard.press(' ');
  const paused = await settled(page);
  const tp = await moment(page);
  await page.waitForTimeout(700);
  check(!(await playing(page)) && (await moment(page)) === tp && (await snapshot(page)).rgb.equals(paused.rgb),
        `space pauses the lesson at ${tp} ms: the moment and the picture stay`);
  looked.push({ label: `paused at ${tp} ms`, ...paused });
  // Steps: each one to a moment just after the child's next press, paused there.
  const steps = [];
  for (let i = 0; i < 3; i++) {
    await page.keyboard.press('ArrowRight');
    steps.push(await moment(page));
    await look(`step ${i + 1}, at ${steps.at(-1)} ms`);
  }
  check(steps[0] > tp && steps[1] > steps[0] && steps[2] > steps[1] && !(await playing(page)),
        `→ steps from input to input, paused (${steps.join(', ')} ms)`);
  // Forward on the same instance, then back (a fresh one from the start), then forward.
  const seeks = [];
  for (const ms of [26000, 14000, 31500, 2000]) {
    seeks.push(Math.round(await seekTo(page, ms)));
    await look(`sought to ${ms} ms`);
    // The picture is the program's at the moment, or at the start of a wait it is in then.
    const shown = await page.evaluate(() => Number(document.getElementById('screen').dataset.moment));
    check(Math.abs((await moment(page)) - ms) < 20 && shown <= ms && shown > ms - 1000,
          `the timeline seeks to ${ms} ms: the picture of ${shown} ms`);
  }
  check(seeks.every((s) => s >= 0 && s < 1000), `each seek is shown within a second (${seeks.join(', ')} ms)`);
  // The intro walks with tones: heard at 1 x and 2 x, quiet at 4 x.
  const tonesWhile = async (speed) => {
    await page.click(`[data-speed="${speed}"]`);
    await seekTo(page, 1000);
    const before = await page.evaluate(() => window.tones);
    await page.keyboard.press(' ');
    await page.waitForTimeout(3000 / speed);
    await page.keyboard.press(' ');
    return (await page.evaluate(() => window.tones)) - before;
  };
  const heard = [await tonesWhile(1), await tonesWhile(2), await tonesWhile(4)];
  check(heard[0] > 0 && heard[1] > 0 && heard[2] === 0, `the intro's tones play at 1 x and 2 x, not at 4 x (${heard.join(', ')})`);
  await page.click('[data-speed="1"]');
  const differs = againstHarness(lesson, 'es', looked);
  check(!differs, `the player showed the harness's screen at each of ${looked.length} moments${differs ? `: ${differs}` : ''}`);
  check(errors.length === 0, `no page errors ${errors.join(' | ')}`);
  await page.close();
}

// On a tablet: the lesson taken over with a tap where the list K, E, H, M is built, and the
// user's own node placed by taps; the new recording replays in the harness to the same
// screens.
async function takenOverByTouch() {
  const context = await browser.newContext({ viewport: { width: 1024, height: 768 }, hasTouch: true,
                                             isMobile: true });
  const page = await context.newPage();
  const errors = [];
  page.on('pageerror', (e) => errors.push(String(e)));
  const lesson = readFileSync(path.join(site, 'lessons', 'sencilla-es.movie'), 'utf8');
  await page.goto(`${url}?leccion=sencilla-es.movie`);
  await page.waitForSelector('body[data-state=ready]', { timeout: 30000 });
  check((await page.textContent('#start-text')) === 'Toca para ver la lección', 'on a tablet the start screen says "Toca"');
  await page.touchscreen.tap(512, 300);
  await page.waitForSelector('body[data-state=lesson]', { timeout: 10000 });
  await page.locator('#p-play').tap();  // paused
  await seekTo(page, 19000);
  const s = new Session('takeover', page, harness);
  await s.look('before taking over');
  await page.locator('#p-take').tap();
  await page.waitForSelector('body[data-state=running]');
  check(await page.locator('#player').isHidden(), 'taking over hides the player');
  const box = await page.locator('#screen').boundingBox();
  const at = (x, y) => [box.x + (x + 0.5) * box.width / 640, box.y + (y + 0.5) * box.height / 480];
  const white = async (x, y) => (await page.evaluate(([x, y]) => {
    const c = document.getElementById('screen'), f = c.width / 640;
    return Array.from(c.getContext('2d').getImageData(x * f, y * f, 1, 1).data.slice(0, 3)).join();
  }, [x, y])) === '255,255,255';
  await page.touchscreen.tap(...at(72, 417));  // A, then its place
  await page.waitForTimeout(400);
  await page.touchscreen.tap(...at(560, 120));
  s.pointer = [560, 120];
  await until(page, 'taken over: the node A placed at (560, 120)', () => white(565, 146));
  check(await white(565, 146), 'taken over, the program takes the user\'s taps: a node placed');
  await page.waitForTimeout(500);
  await s.look('A placed');
  const replayed = await s.replay();
  check(!replayed, `the recording after taking over holds the lesson and the user's node: the harness shows the same${replayed ? `: ${replayed}` : ''}`);
  check(s.movie.startsWith('trivanta-movie 1') && s.movie.split('\n').length > lesson.split('\n').length / 2,
        'the new recording starts with the lesson up to the moment taken over');
  check(errors.length === 0, `no page errors after taking over ${errors.join(' | ')}`);
  await context.close();
}

async function refusesWhatIsNoLesson() {
  const page = await browser.newPage();
  // The lessons of the shelf, which the service worker keeps as soon as it installs.
  const shelf = JSON.parse(readFileSync(path.join(site, 'lessons', 'index.json'), 'utf8')).lessons
    .map((l) => 'lessons/' + l.file);
  for (const bad of ['../index.html', 'x/../../etc', '..', 'a\\b.movie', '/etc/passwd', '.hidden']) {
    requested.length = 0;
    await page.goto(`${url}?leccion=${encodeURIComponent(bad)}`);
    await page.waitForSelector('body[data-state=ready]', { timeout: 30000 });
    const note = await page.textContent('#start-note');
    check(note.includes('no vale') && !requested.some((r) => r !== 'index.html' && !r.startsWith('lessons/index.json') &&
          !shelf.includes(r) && !/\.(png|webmanifest|js)$/.test(r)),
          `?leccion=${bad} is refused and nothing is fetched for it`);
  }
  // Escapes in a name stay characters of a file name in lessons/.
  requested.length = 0;
  await page.goto(`${url}?leccion=${encodeURIComponent('%2e%2e%2findex.html')}`);
  await page.waitForSelector('body[data-state=ready]', { timeout: 30000 });
  await page.waitForFunction(() => document.getElementById('start-note').textContent !== '');
  check(requested.includes('lessons/%2e%2e%2findex.html') && (await page.textContent('#start-note')) === 'No se pudo cargar la lección',
        `an escaped name is looked for as that file in lessons/ only (${requested.join(' ')})`);
  // The shelf on the start screen: the page's language's lessons, in English too.
  await page.goto(url);
  await page.waitForSelector('#lessons button[data-lesson]');
  const es = await page.locator('#lessons button[data-lesson]').allTextContents();
  check(es.length === 3 && es[0].startsWith('Lista sencilla'), `the start screen lists the Spanish lessons (${es.join(' | ')})`);
  await page.goto(`${url}?lang=en`);
  await page.waitForSelector('#lessons button[data-lesson]');
  const en = await page.locator('#lessons button[data-lesson]').allTextContents();
  check(en.length === 3 && en[0].startsWith('Single list'), `and in English the English ones (${en.join(' | ')})`);
  // A file the program refuses, opened with the file picker, is refused on the start screen
  // with the program's reason; of a file larger than a lesson only one byte more is read.
  // The reason is in the page's language, Spanish too.
  const badAnswer = Buffer.from('trivanta-movie 1\n5 0 mouse 9 1 1\n');
  const tooLarge = Buffer.alloc(17 << 20, 'a');
  let shownIn = 'en';
  for (const [lang, bytes, says] of [
    ['en', badAnswer, 'That file is not a recorded lesson: line 2: bad mouse answer "9"'],
    ['en', tooLarge, 'That file is not a recorded lesson: larger than 16 MiB'],
    ['es', badAnswer, 'Ese archivo no es una lección grabada: línea 2: respuesta de mouse no válida "9"'],
    ['es', tooLarge, 'Ese archivo no es una lección grabada: de más de 16 MiB']]) {
    if (lang !== shownIn) {
      await page.goto(lang === 'en' ? `${url}?lang=en` : url);
      await page.waitForSelector('#lessons button[data-lesson]');
      shownIn = lang;
    }
    await page.evaluate(() => { document.getElementById('start-note').textContent = ''; });
    await page.locator('#lesson-file').setInputFiles({ name: 'x.movie', mimeType: 'text/plain', buffer: bytes });
    await page.waitForFunction(() => document.getElementById('start-note').textContent !== '');
    const note = await page.textContent('#start-note');
    check(note === says && !(await page.locator('#start').isHidden()),
          `a file the program refuses is refused with its reason, in the page's language (${note})`);
  }
  await page.goto(`${url}?lang=en`);
  await page.waitForSelector('#lessons button[data-lesson]');
  // The start screen's own button opens the file picker; a lesson chosen there plays.
  const [chooser] = await Promise.all([page.waitForEvent('filechooser'), page.click('#start-open')]);
  await chooser.setFiles(path.join(site, 'lessons', 'pila_cola-en.movie'));
  await page.waitForSelector('body[data-state=lesson]', { timeout: 10000 });
  check(await page.locator('#start').isHidden() && (await page.textContent('#p-take')) === 'Your turn',
        'the start screen\'s "Open lesson" opens a lesson from the file picker into the player');
  await page.close();
}

// "Save as video" during the intro (its tones): a video with a video and a sound track,
// WebM where the browser records WebM, else MP4 (as Safari records), named by its type.
async function savesAVideo() {
  const has = (file, bytes) => file.indexOf(Buffer.from(bytes)) >= 0;
  const kinds = [
    { type: 'WebM', name: 'trivanta-leccion.webm', offered: null,
      // The Matroska track entries: TrackType (0x83, one byte long) 1 is video, 2 audio.
      is: (f) => f.subarray(0, 4).equals(Buffer.from([0x1a, 0x45, 0xdf, 0xa3])) &&
                 has(f, [0x16, 0x54, 0xae, 0x6b]) && has(f, [0x83, 0x81, 0x01]) && has(f, [0x83, 0x81, 0x02]) &&
                 has(f, Buffer.from('A_OPUS')) && (has(f, Buffer.from('V_VP8')) || has(f, Buffer.from('V_VP9'))) },
    // A browser that records no WebM: the page is told so by isTypeSupported.
    { type: 'MP4', name: 'trivanta-leccion.mp4',
      offered: () => {
        const supported = MediaRecorder.isTypeSupported;
        MediaRecorder.isTypeSupported = (t) => !t.startsWith('video/webm') && supported.call(MediaRecorder, t);
      },
      // An ISO file: its ftyp box first, a movie box whose handlers are a video and a sound one.
      is: (f) => f.toString('latin1', 4, 8) === 'ftyp' && has(f, Buffer.from('moov')) &&
                 has(f, Buffer.from('hdlr\0\0\0\0\0\0\0\0vide')) && has(f, Buffer.from('hdlr\0\0\0\0\0\0\0\0soun')) },
  ];
  for (const kind of kinds) {
    const page = await withLesson({ width: 1024, height: 768 }, 'pila_cola-es.movie', kind.offered);
    const records = await page.evaluate((type) => !!window.MediaRecorder &&
      MediaRecorder.isTypeSupported(`video/${type.toLowerCase()}`), kind.type);
    if (!records) {
      console.log(`skip "Guardar como vídeo" as ${kind.type}: ${engineName}'s MediaRecorder records no ${kind.type}`);
      await page.close();
      continue;
    }
    await page.click('#p-video');
    await page.waitForTimeout(3000);
    const [download] = await Promise.all([page.waitForEvent('download'), page.click('#p-video')]);
    const file = readFileSync(await download.path());
    check(kind.is(file) && download.suggestedFilename() === kind.name,
          `"Guardar como vídeo" makes ${kind.type === 'MP4' ? 'an' : 'a'} ${kind.type} with a video and a sound track (${download.suggestedFilename()}, ${file.length} bytes)`);
    check(file.length > 20000, `three seconds of the intro are in it (${file.length} bytes)`);
    await page.close();
  }
}


// A window recording that ends with the program (CANCEL, then a key), made by the harness:
// the page plays it to its end, where the last picture stays and the bar still works; a
// seek back plays it again from there. Taken over at the end, the program ends, and the
// next run is live, with no lesson in the player.
async function playsALessonThatEndsWithTheProgram() {
  const dir = mkdtempSync(path.join(work, 'ends-'));
  const script = ['wait 11000', 'click 280 197', 'wait 800', 'key ESC', 'wait 1500', 'click 355 217',
                  'wait 3500', 'key x'].join('\n');
  writeFileSync(path.join(dir, 'ends.txt'), script + '\n');
  const made = spawnSync(program, ['--script', path.join(dir, 'ends.txt'), '--record', path.join(dir, 'ends.movie')],
                         { cwd: data, encoding: 'utf8' });
  check(made.status === 0, `the harness records a session that ends with the program (exit ${made.status})`);
  const lesson = readFileSync(path.join(dir, 'ends.movie'), 'utf8');
  const page = await browser.newPage({ viewport: { width: 1366, height: 768 } });
  const errors = [];
  page.on('pageerror', (e) => errors.push(String(e)));
  await page.goto(url);
  await page.waitForSelector('body[data-state=ready]', { timeout: 30000 });
  await page.locator('#lesson-file').setInputFiles({ name: 'ends.movie', mimeType: 'text/plain',
                                                     buffer: Buffer.from(lesson) });
  await page.waitForSelector('body[data-state=lesson]', { timeout: 10000 });
  const end = await page.evaluate(() => Number(document.getElementById('p-time').max));
  await page.click('[data-speed="4"]');
  const atEnd = async (what) => {
    await until(page, `${what}: the lesson plays to its end (${end} ms)`,
                async () => (await moment(page)) === end && !(await playing(page)), 20000);
    const last = await settled(page);
    const state = await page.evaluate(() => document.body.dataset.state);
    check(state === 'lesson' && await page.locator('#ended').isHidden() && await page.locator('#player').isVisible(),
          `${what}: at the program's end the player stays, with no "program ended" screen over it (${state})`);
    return last;
  };
  const first = await atEnd('played');
  await page.waitForTimeout(500);
  check((await snapshot(page)).rgb.equals(first.rgb), 'the last picture stays on the canvas');
  const looked = [];
  await seekTo(page, 12000);
  looked.push({ label: 'sought back to 12000 ms', ...(await settled(page)) });
  const shown = await page.evaluate(() => Number(document.getElementById('screen').dataset.moment));
  check(shown <= 12000 && shown > 11000 && !looked[0].rgb.equals(first.rgb),
        `the timeline seeks back from the end: the picture of ${shown} ms`);
  await page.keyboard.press(' ');
  await atEnd('played again');
  const differs = againstHarness(lesson, 'es', looked, true);
  check(!differs, `the picture sought back is the harness's${differs ? `: ${differs}` : ''}`);
  await page.click('#p-take');
  await page.waitForSelector('body[data-state=ended]', { timeout: 10000 });
  check(await page.locator('#player').isHidden(), 'taken over at the end, the player is left');
  await page.click('#again');
  await page.waitForSelector('body[data-state=running]', { timeout: 10000 });
  check(await page.locator('#player').isHidden(), 'a live program starts with no lesson in the player');
  check(errors.length === 0, `no page errors ${errors.join(' | ')}`);
  await page.close();
}

// The keyboard in the player: Space and Enter press the focused button; on the timeline
// the arrows go to the child's previous and next input (← a step back, not 10 ms), Home
// and End to the ends; Space elsewhere plays and pauses. Taking over is said.
async function keysInThePlayer() {
  const page = await withLesson({ width: 1366, height: 768 }, 'sencilla-es.movie');
  await page.keyboard.press(' ');
  await until(page, 'space pauses', async () => !(await playing(page)));
  await seekTo(page, 0);
  const end = await page.evaluate(() => Number(document.getElementById('p-time').max));
  const press = async (focus, key) => {
    await page.focus(focus);
    await page.keyboard.press(key);
    await page.waitForTimeout(100);
    return { at: await moment(page), playing: await playing(page) };
  };
  const s1 = await press('#p-step', ' ');
  check(s1.at > 0 && !s1.playing, `Space on the focused step button steps (to ${s1.at} ms), paused`);
  const s2 = await press('#p-step', 'Enter');
  check(s2.at > s1.at && !s2.playing, `Enter on it steps again (to ${s2.at} ms)`);
  const back = await press('#p-time', 'ArrowLeft');
  check(back.at < s2.at - 10 && !back.playing, `← on the timeline steps back (${s2.at} -> ${back.at} ms)`);
  const on = await press('#p-time', 'ArrowRight');
  check(on.at === s2.at && !on.playing, `→ on the timeline steps on to the same input again (${on.at} ms)`);
  const last = await press('#p-time', 'End');
  check(last.at === end, `End on the timeline goes to the end (${last.at} of ${end} ms)`);
  const home = await press('#p-time', 'Home');
  check(home.at === 0, `Home on the timeline goes to the start (${home.at} ms)`);
  const fast = await press('[data-speed="2"]', ' ');
  check(await page.locator('[data-speed="2"]').getAttribute('aria-pressed') === 'true' && !fast.playing,
        'Space on a focused speed button chooses that speed, and plays nothing');
  await page.evaluate(() => document.activeElement.blur());
  await page.keyboard.press(' ');
  check(await playing(page), 'Space with no button focused plays');
  await page.click('#p-take');
  await page.waitForSelector('body[data-state=running]');
  const said = await page.textContent('#said');
  check(await page.locator('#player').isHidden() && said === 'Desde este momento el programa es tuyo',
        `taking over leaves the player and says so in the live region (${said})`);
  await page.close();
}

// With the code shown (?codigo=1) the code's lines are steps too: paused, a step that
// reaches an insertion lights its first line; the next steps light its other lines one by
// one with the lesson's moment unchanged, and once they are all lit a step goes on in the
// lesson again.
async function codeSteps() {
  const page = await browser.newPage({ viewport: { width: 1366, height: 768 } });
  await page.goto(`${url}?leccion=sencilla-es.movie&codigo=1`);
  await page.waitForSelector('body[data-state=ready]', { timeout: 30000 });
  await page.click('#start');
  await page.waitForSelector('body[data-state=lesson]', { timeout: 10000 });
  await page.keyboard.press(' ');
  await until(page, 'code: space pauses', async () => !(await playing(page)));
  await seekTo(page, 0);
  const panel = () => page.evaluate(() => {
    const box = document.getElementById('code');
    return box.dataset.operation ? `${box.dataset.operation} ${box.dataset.line}` : '';
  });
  const step = async () => {
    await page.click('#p-step');
    await page.waitForTimeout(150);
    return { at: await moment(page), lit: await panel() };
  };
  let s = { at: 0, lit: '' };
  for (let i = 0; i < 40 && !s.lit; i++) s = await step();
  check(s.lit.startsWith('sencilla-insertar '), `a step reaches the first insertion, its line lit (${s.lit || 'none'} at ${s.at} ms)`);
  const lit = [s.lit];
  let next = await step();
  while (next.at === s.at && lit.length < 30) {
    lit.push(next.lit);
    next = await step();
  }
  const lines = lit.map((l) => l.split(' ')[1]);
  check(lit.length >= 4 && lit.every((l) => l.startsWith('sencilla-insertar ')) && new Set(lit).size === lit.length,
        `the steps after it light the insertion's lines one at a time, the moment kept (${lines.join(' ')})`);
  check(lines.at(-1) === '14' && next.at > s.at,
        `its last line lit, the next step goes on in the lesson (${s.at} -> ${next.at} ms)`);
  await page.close();
}

// PLAYER_TEST_ONLY=name,name runs only those parts (while working on them).
const only = process.env.PLAYER_TEST_ONLY?.split(',');
// Parts that need Chromium's driver: touch emulation and a file chooser.
// The code panel's steps are not yet tried in the other engines.
const chromiumOnly = new Set([takenOverByTouch, refusesWhatIsNoLesson, codeSteps]);
const parts = [codeSteps, playsALessonThatEndsWithTheProgram, keysInThePlayer, playsAShippedLesson, takenOverByTouch,
               refusesWhatIsNoLesson, savesAVideo].filter((part) => {
  if (only && !only.includes(part.name)) return false;
  // WebKitGTK's recorder may answer that it takes a type its media framework then cannot
  // encode (seen on a fresh Debian 13: no file at all), so its video is not asked for.
  if (engineName === 'webkit' && part === savesAVideo) {
    console.log(`skip ${part.name}: webkit's MediaRecorder is not relied on to record what it says it takes`);
    return false;
  }
  if (engineName === 'chromium' || !chromiumOnly.has(part)) return true;
  console.log(`skip ${part.name}: not driven in ${engineName}`);
  return false;
});
console.log(`engine: ${engineName}`);
if (!browser.touch) console.log(`touch: ${engineName} is not given a touch screen here (its driver has no touch emulation); the touch parts run in Chromium`);
await runParts(parts,
               { browser, server, failures: () => failures, passed: 'player test passed' });
