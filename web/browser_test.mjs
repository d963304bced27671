// Plays the web version in the engine ENGINE names (web/engine.mjs): start screen, the
// list-kind dialog, two letters placed by clicking, pixels of the nodes and their link on
// the canvas, the list emptied, the question, the exit screen, the page's end notice and
// starting again at once; the start screen shown before the program has arrived, and a
// program that cannot be loaded said there; then on a touch device (taps, the on-screen
// ESC, nothing over the picture scrolls or zooms, a pinch beside it zooms the page),
// offline after a first visit, and in English (its dialog and question
// pixel for pixel as the native harness draws them in English); the layout at five sizes of
// tablets, a phone and a laptop, by touch and with a mouse, in each of the page's states;
// then the service worker: the shelf offline and its index bounded, a slow network, visits
// with queries, an updated page and an updated service worker.
// With HARNESS (and HARNESS_DATA, HARNESS_WORK) set, a desktop session timed as a person's
// input is and the touch session are replayed in the native harness and must show the same
// pictures (web/conformance.mjs). Outside Chromium the parts run that need no more than a
// page, the mouse and the keyboard (the first session, the conformance session, the sound,
// the English texts, the keyboard, the saved lesson); the rest need Chromium's driver (touch, offline, the service worker's
// updates, the network held) and say they are skipped.
// usage: node web/browser_test.mjs PAGE.html ENGLISH_DUMPS_DIR [SCREENSHOT.png]
import { readFileSync, writeFileSync } from 'node:fs';
import http from 'node:http';
import path from 'node:path';
import { Session, runParts, seen } from './conformance.mjs';
import { engineName, launchEngine } from './engine.mjs';
import { axeViolations, buttonsNamed, focused, ringSeen, tabStops } from './page_checks.mjs';

const [page_file, english_dumps, screenshot] = process.argv.slice(2);
const recording_out = process.env.RECORDING_OUT;  // where to keep the page's recording
// The native harness the page's sessions are replayed in (the conformance sessions), the
// folder with the program's data files it runs in, and one for its pictures.
const harness = process.env.HARNESS && { program: process.env.HARNESS, data: process.env.HARNESS_DATA,
                                         work: process.env.HARNESS_WORK };
const site = path.dirname(path.resolve(page_file));
const types = { '.html': 'text/html; charset=utf-8', '.js': 'text/javascript',
                '.png': 'image/png', '.webmanifest': 'application/manifest+json' };
// The site's server. The tests can give a file other contents (an updated build) and make
// the server slow: then each request is answered only after 15 s, or when released.
const replaced = new Map();  // file name -> contents served instead of the site's
const slow = { on: false, held: [], answered: 0 };
// Files whose requests wait until the test answers them (holding.get(name) lists the
// answers), and files the server says it does not have.
const holding = new Map();
const missing = new Set();
const asked = [];  // every file asked for, in order
const server = http.createServer((req, res) => {
  let name = decodeURIComponent(new URL(req.url, 'http://x').pathname).replace(/^\/+/, '');
  if (name === '') name = path.basename(page_file);
  asked.push(name);
  const file = path.join(site, path.normalize(name));
  const answer = () => {
    try {
      if (!file.startsWith(site + path.sep)) throw new Error('outside');
      const body = replaced.get(name) ?? readFileSync(file);
      // Browsers may keep the files a while, as real servers let them.
      res.writeHead(200, { 'Content-Type': types[path.extname(file)] || 'application/octet-stream',
                           'Cache-Control': 'max-age=600' });
      res.end(body);
    } catch (e) {
      res.writeHead(404);
      res.end();
    }
  };
  if (missing.has(name)) {
    res.writeHead(404);
    return res.end();
  }
  if (holding.has(name)) return holding.get(name).push(answer);
  if (!slow.on) return answer();
  const request = { name, done: false };
  request.release = () => {
    if (request.done) return;
    request.done = true;
    slow.answered++;
    answer();
  };
  setTimeout(request.release, 15000);
  slow.held.push(request);
});
await new Promise((ok) => server.listen(0, '127.0.0.1', ok));
const url = `http://127.0.0.1:${server.address().port}/`;

const browser = await launchEngine({
  args: ['--disable-gpu', '--disable-background-networking', '--disable-component-update',
         '--disable-sync', '--no-first-run', '--autoplay-policy=no-user-gesture-required'],
});
let failures = 0;
function check(ok, what) {
  console.log(`${ok ? 'ok  ' : 'FAIL'} ${what}`);
  if (!ok) failures++;
}

// What every check on a page needs: where a picture pixel is on the screen and on the
// canvas, and waiting for the program, which answers in its own time.
// Whether any of the page's own buttons (and keys) covers a part of the picture.
async function buttonsCoverThePicture(page) {
  const picture = await page.locator('#screen').boundingBox();
  for (const id of ['#full', '#record', '#captions', '#key-esc', '#key-left', '#key-right', '#key-enter']) {
    const b = await page.locator(id).boundingBox();
    if (b && b.x < picture.x + picture.width && picture.x < b.x + b.width &&
        b.y < picture.y + picture.height && picture.y < b.y + b.height) return true;
  }
  return false;
}

async function view(page) {
  const box = await page.locator('#screen').boundingBox();
  const factor = await page.evaluate(() => document.getElementById('screen').width / 640);
  const scale = box.width / 640;
  const v = { box, factor };
  v.at = (x, y) => [box.x + (x + 0.5) * scale, box.y + (y + 0.5) * scale];
  v.click = async (x, y) => { await page.mouse.click(...v.at(x, y)); await page.waitForTimeout(100); };
  v.tap = async (x, y) => { await page.touchscreen.tap(...v.at(x, y)); await page.waitForTimeout(150); };
  // A picture pixel, read off the canvas where the whole factor put it.
  v.pixel = (x, y) => page.evaluate(([x, y, f]) =>
    Array.from(document.getElementById('screen').getContext('2d').getImageData(x * f, y * f, 1, 1).data.slice(0, 3)), [x, y, factor]);
  v.is = async (x, y, rgb) => (await v.pixel(x, y)).join() === rgb.join();
  v.near = async (x, y, rgb) => {
    for (let dy = -1; dy <= 1; dy++)
      for (let dx = -1; dx <= 1; dx++)
        if ((await v.pixel(x + dx, y + dy)).join() === rgb.join()) return true;
    return false;
  };
  // The picture pixels of a rectangle, as "r,g,b" strings row by row.
  v.region = (x, y, w, h) => page.evaluate(([x, y, w, h, f]) => {
    const ctx = document.getElementById('screen').getContext('2d');
    const out = [];
    for (let j = 0; j < h; j++) {
      const row = ctx.getImageData(x * f, (y + j) * f, w * f, 1).data;
      for (let i = 0; i < w; i++) out.push(`${row[i * f * 4]},${row[i * f * 4 + 1]},${row[i * f * 4 + 2]}`);
    }
    return out;
  }, [x, y, w, h, factor]);
  v.until = (what, condition, ms) => until(page, what, condition, ms);
  return v;
}
async function until(page, what, condition, ms = 8000) {
  const end = Date.now() + ms;
  while (Date.now() < end) {
    if (await condition()) return check(true, what);
    await page.waitForTimeout(50);
  }
  check(false, what);
}
const ready = (page) => page.waitForSelector('body[data-state=ready]', { timeout: 30000 });
// Whether the service worker controls the page (it claims the page of the first visit).
// Bounded, so that a worker that never installs fails the check rather than hangs the test.
const controlled = (page) => page.evaluate(async () => {
  for (let i = 0; i < 300 && !navigator.serviceWorker.controller; i++)
    await new Promise((r) => setTimeout(r, 50));
  return !!navigator.serviceWorker.controller;
});
const WHITE = [255, 255, 255], GREY = [170, 170, 170], LIGHTBLUE = [85, 85, 255], BLACK = [0, 0, 0];
// The intro walks and fades (about 9.6 s), then the dialog opens. The fade passes every
// colour through grey, so the dialog is known by its grey body and white list box at once.
const dialogShown = async (v) => (await v.is(300, 140, GREY)) && (await v.is(150, 166, WHITE));
const questionShown = (v) => v.is(300, 240, GREY);
// The dialog answered with a "Doble" list: the kind list opened, "Doble", "Aceptar", `pause`
// ms between the clicks.
async function chooseDoble(page, v, what, pause) {
  await v.click(210, 160);
  await page.waitForTimeout(pause);
  await v.click(150, 203);
  await page.waitForTimeout(pause);
  await v.click(280, 197);
  await v.until(what, async () => !(await dialogShown(v)));
}
// The 16 colours of the screen, for comparing with the native harness's dumps.
const kColours = ['0,0,0', '0,0,170', '0,170,0', '0,170,170', '170,0,0', '170,0,170', '170,85,0',
  '170,170,170', '85,85,85', '85,85,255', '85,255,85', '85,255,255', '255,85,85', '255,85,255',
  '255,255,85', '255,255,255'];
function dumpRegion(file, x, y, w, h) {
  const bytes = readFileSync(file);
  const out = [];
  for (let j = 0; j < h; j++) for (let i = 0; i < w; i++) out.push(kColours[bytes[(y + j) * 640 + x + i]]);
  return out;
}

async function desktop() {
  const fromDisk = await browser.newPage();
  await fromDisk.goto('file://' + path.resolve(page_file));
  await fromDisk.waitForSelector('body[data-state=ready]', { timeout: 30000 })
    .then(() => check(true, 'the page also starts when opened straight from disk'),
          () => check(false, 'the page also starts when opened straight from disk'));
  await fromDisk.close();

  const page = await browser.newPage({ viewport: { width: 1400, height: 1000 }, locale: 'es-ES' });
  const errors = [];
  page.on('pageerror', (e) => errors.push(String(e)));
  const opened = Date.now();
  await page.goto(url);
  await page.waitForSelector('body[data-state=ready]', { timeout: 30000 });
  await page.waitForSelector('#start:not(.hidden)');
  console.log(`page to "click to start": ${Date.now() - opened} ms`);
  check(await page.locator('#keys').isHidden(), 'without touch the page shows no keys of its own');

  // 1400 x 1000: beside the column of the page's buttons (84 px and a 12 px gap) the largest
  // 4:3 area is 1304 x 978, drawn from a canvas of twice the picture's pixels (the whole
  // factor) and smoothed the rest of the way.
  let v = await view(page);
  check(v.box.width === 1304 && v.box.height === 978 && v.factor === 2,
        `the picture fills the largest 4:3 area, crisp at twice its size (${v.box.width} x ${v.box.height}, ${v.factor}x)`);
  const textLit = () => page.evaluate((f) => {
    const d = document.getElementById('screen').getContext('2d').getImageData(0, 40 * f, 300 * f, 16 * f).data;
    let n = 0;
    for (let i = 0; i < d.length; i += 4) n += d[i] === 170 && d[i + 1] === 170 && d[i + 2] === 170;
    return n;
  }, v.factor);

  await page.click('#start');
  await v.until('the list-kind dialog is on the canvas', () => dialogShown(v), 30000);
  check(await page.evaluate(() => getComputedStyle(document.getElementById('screen')).cursor) === 'none',
        'the system pointer is hidden over the canvas');
  // Other sizes: a school laptop's screen and a small window.
  for (const [w, h, want] of [[1366, 768, [1024, 768]], [800, 500, [664, 498]]]) {
    await page.setViewportSize({ width: w, height: h });
    await page.waitForTimeout(200);
    const b = await page.locator('#screen').boundingBox();
    check(b.width === want[0] && b.height === want[1], `at ${w} x ${h} the picture is ${want[0]} x ${want[1]} (${b.width} x ${b.height})`);
    check(!(await buttonsCoverThePicture(page)), `at ${w} x ${h} no button of the page covers the picture`);
    if (screenshot) await page.screenshot({ path: screenshot.replace(/\.png$/, `-${w}x${h}.png`) });
  }
  await page.setViewportSize({ width: 1400, height: 1000 });
  await page.waitForTimeout(200);
  v = await view(page);

  await v.click(280, 197);  // "Aceptar": Sencilla, Sencillo
  await v.until('the dialog closed', async () => !(await dialogShown(v)));
  await v.click(72, 417);   // A, then its place
  await page.waitForTimeout(300);
  await v.click(300, 200);
  await v.until('node A at (300, 200)', () => v.is(305, 226, WHITE));
  await v.click(122, 417);  // B
  await page.waitForTimeout(300);
  await v.click(400, 250);
  await v.until('node B at (400, 250)', () => v.is(405, 276, WHITE));
  await v.until('the light blue link from A to B', () => v.near(366, 245, LIGHTBLUE));
  if (screenshot) await page.screenshot({ path: screenshot });

  await v.click(72, 417);   // A out: the head, no walk
  await v.until('A taken out', async () => !(await v.is(305, 226, WHITE)));
  await v.click(122, 417);  // B out
  await v.until('the list is empty again', async () => !(await v.is(405, 276, WHITE)));
  await page.waitForTimeout(300);
  await page.keyboard.press('Escape');
  await v.until('ESC on the empty list asks the question', () => questionShown(v));
  // The record button downloads the session so far as a movie the harness plays.
  const [download] = await Promise.all([page.waitForEvent('download'), page.click('#record')]);
  const recorded = readFileSync(await download.path(), 'utf8');
  check(/^leccion-\d{4}-\d\d-\d\d-\d{4}\.movie$/.test(download.suggestedFilename()) &&
        recorded.startsWith('trivanta-movie 1\n') && (recorded.match(/^\d+ \d+ mouse 1 /gm) || []).length >= 6 &&
        /^\d+ \d+ getch 27$/m.test(recorded),
        `the record button downloads the session as a movie (${recorded.split('\n').length} lines)`);
  if (recording_out) writeFileSync(recording_out, recorded);
  await v.click(355, 217);  // "CANCELAR"
  await v.until('the exit screen is shown in text mode, after the fade',
                async () => (await textLit()) > 50 && (await v.is(320, 470, BLACK)), 10000);
  await page.keyboard.press('x');
  await page.waitForSelector('body[data-state=ended]', { timeout: 10000 });
  check(await page.locator('#ended').isVisible(), 'the page says the program ended and offers to start again');
  await page.click('#again');
  await page.waitForSelector('body[data-state=running]', { timeout: 10000 })
    .then(() => check(true, '"Empezar otra vez" starts the program again at once'),
          () => check(false, '"Empezar otra vez" starts the program again at once'));
  // A fresh run: the intro's blue fans are drawn again on a black screen.
  await v.until('the new run begins with its intro', async () =>
    (await page.locator('#start').isHidden()) && (await v.is(5, 5, [0, 0, 170]) || await v.near(5, 5, [0, 0, 170])), 5000);
  check(errors.length === 0, `no page errors ${errors.join(' | ')}`);
  await page.close();
}

// A tablet: taps build a list, the on-screen ESC ends the turn, nothing scrolls or zooms.
async function touchDevice() {
  const context = await browser.newContext({ viewport: { width: 1366, height: 768 }, hasTouch: true,
                                             isMobile: true, locale: 'es-ES' });
  const page = await context.newPage();
  const errors = [];
  page.on('pageerror', (e) => errors.push(String(e)));
  await page.goto(url);
  await page.waitForSelector('body[data-state=ready]', { timeout: 30000 });
  check(await page.locator('#keys').isVisible(), 'on a touch device the page shows its keys');
  check((await page.locator('#start-text').innerText()) === 'Toca para empezar',
        'on a touch device the page says "Toca para empezar"');
  // A tablet held either way, and a school laptop's screen: the keys and buttons stand
  // beside the picture, or below it when the screen stands upright.
  for (const [w, h] of [[1024, 768], [768, 1024], [1366, 768]]) {
    await page.setViewportSize({ width: w, height: h });
    await page.waitForTimeout(200);
    check(!(await buttonsCoverThePicture(page)), `on a ${w} x ${h} touch screen no key or button covers the picture`);
    if (h > w) {
      const picture = await page.locator('#screen').boundingBox();
      const side = await page.locator('#side').boundingBox();
      check(side.y >= picture.y + picture.height && picture.width === w,
            `upright, the keys are below a picture as wide as the screen (${picture.width} px)`);
    }
  }
  const keys = await page.locator('#keys').boundingBox();
  let v = await view(page);
  // The session is also compared with its replay in the harness, moment for moment.
  const s = harness && new Session('touch', page, harness);
  const look = async (label) => { if (s) await s.look(label); };
  const tapped = v.tap;
  let taps = 0;
  v.tap = async (x, y) => {
    await tapped(x, y);
    taps++;
    if (s) s.pointer = [x, y];
  };
  check(keys.x >= v.box.x + v.box.width && keys.width >= 64,
        `the keys stand beside the picture, large enough for a finger (${keys.width} px wide)`);
  await page.touchscreen.tap(683, 384);  // the start notice
  await v.until('a tap starts the program', () => dialogShown(v), 30000);
  await look('the dialog');
  await v.tap(280, 197);
  await v.until('a tap answers the dialog', async () => !(await dialogShown(v)));
  await look('the dialog answered');
  await v.tap(72, 417);
  await page.waitForTimeout(300);
  await look('A taken');
  await v.tap(300, 200);
  await v.until('tapped: node A at (300, 200)', () => v.is(305, 226, WHITE));
  await look('A placed');
  await v.tap(122, 417);
  await page.waitForTimeout(300);
  await v.tap(400, 250);
  await v.until('tapped: node B at (400, 250)', () => v.is(405, 276, WHITE));
  await look('B placed');
  // A finger dragged over the picture neither scrolls nor zooms the page.
  const cdp = await context.newCDPSession(page);
  const [fx, fy] = v.at(500, 150);
  await cdp.send('Input.dispatchTouchEvent', { type: 'touchStart', touchPoints: [{ x: fx, y: fy }] });
  for (let i = 1; i <= 10; i++)
    await cdp.send('Input.dispatchTouchEvent', { type: 'touchMove', touchPoints: [{ x: fx - 20 * i, y: fy + 20 * i }] });
  await cdp.send('Input.dispatchTouchEvent', { type: 'touchEnd', touchPoints: [] });
  await page.waitForTimeout(300);
  const moved = await page.evaluate(() => [window.scrollX, window.scrollY, visualViewport.scale]);
  check(moved.join() === '0,0,1', `a drag over the picture does not scroll or zoom (${moved.join()})`);
  taps++;  // the drag is a press too
  await v.tap(72, 417);
  await v.until('tapped: A taken out', async () => !(await v.is(305, 226, WHITE)));
  await look('A taken out');
  await v.tap(122, 417);
  await v.until('tapped: B taken out', async () => !(await v.is(405, 276, WHITE)));
  await look('B taken out');
  await page.waitForTimeout(300);
  await page.locator('#key-esc').tap();
  await v.until('the on-screen ESC ends the turn: the question', () => questionShown(v));
  if (s) {
    await page.waitForTimeout(300);
    const differs = await s.replay();
    check(!differs, `conformance, touch: the page showed what the replay in the harness shows at ${s.moments.length} moments and at the end${differs ? `; ${differs}` : ''}`);
    const got = seen(s.movie);
    check(got.presses === taps && got.keys.join() === '27',
          `conformance, touch: each of the ${taps} touches was a press the program saw (${got.presses}), and the on-screen ESC a key (${got.keys.join()})`);
  }
  // Two fingers pinching on the picture do not zoom the page; around it they do, as on any
  // page (the page does not forbid zooming).
  const pinch = async (x, y) => {
    const fingers = (d) => [{ x, y: y - d, id: 0 }, { x, y: y + d, id: 1 }];
    await cdp.send('Input.dispatchTouchEvent', { type: 'touchStart', touchPoints: fingers(10) });
    for (let i = 1; i <= 10; i++)
      await cdp.send('Input.dispatchTouchEvent', { type: 'touchMove', touchPoints: fingers(10 + 10 * i) });
    await cdp.send('Input.dispatchTouchEvent', { type: 'touchEnd', touchPoints: [] });
    await page.waitForTimeout(300);
    return page.evaluate(() => visualViewport.scale);
  };
  const onPicture = await pinch(...v.at(320, 240));
  const beside = await pinch(v.box.x / 2, v.box.y + v.box.height / 2);
  check(onPicture === 1 && beside > 1.5,
        `a pinch on the picture does not zoom the page (${onPicture}), one beside it does (${beside.toFixed(2)})`);
  check(errors.length === 0, `no page errors on the touch device ${errors.join(' | ')}`);
  await context.close();
}

// The start screen is painted before the program has arrived, which is compiled behind it;
// a program that cannot be loaded is said on the start screen, not waited for for ever.
async function startScreenFirst() {
  const context = await browser.newContext({ viewport: { width: 1024, height: 768 }, locale: 'es-ES' });
  const page = await context.newPage();
  holding.set('trivanta.js', []);
  try {
    await page.goto(url);
    await page.waitForSelector('#start-text:text("Haz clic para empezar")', { timeout: 10000 });
    const early = await page.evaluate(() => document.body.dataset.state || 'loading');
    check(early === 'loading' && holding.get('trivanta.js').length > 0,
          `the start screen is shown while the program is still on its way (${early})`);
    for (const answer of holding.get('trivanta.js')) answer();
    holding.delete('trivanta.js');
    await ready(page).then(() => check(true, 'once the program has arrived the page is ready'),
                           () => check(false, 'once the program has arrived the page is ready'));
  } finally {
    for (const answer of holding.get('trivanta.js') || []) answer();
    holding.delete('trivanta.js');
  }
  await context.close();
  const lost = await browser.newContext({ viewport: { width: 1024, height: 768 }, locale: 'es-ES' });
  missing.add('trivanta.js');
  try {
    const page = await lost.newPage();
    await page.goto(url);
    await page.waitForSelector('body[data-state=failed]', { timeout: 10000 })
      .then(() => check(true, 'a program that cannot be loaded is said on the start screen'),
            () => check(false, 'a program that cannot be loaded is said on the start screen'));
    check((await page.locator('#start-text').innerText()).startsWith('No se pudo cargar el programa'),
          'in the page\'s words');
  } finally {
    missing.delete('trivanta.js');
    await lost.close();
  }
}

// Big enough for fingers, and told in words. On a 1024 x 768 tablet a tap 4 CSS pixels
// left of the letter A's button (outside what a mouse click counts as on it) takes A, and
// the next tap places its node; the recording holds the position the tap counted at and
// replays the same lesson in the harness. A mouse click at the same spot takes nothing.
// The page's live region says the list as the turn begins, each change and a notice's
// text, in the page's language; with ?subtitulos=1 a caption line under the picture too,
// which the page's button switches.
async function fingers() {
  const context = await browser.newContext({ viewport: { width: 1024, height: 768 }, hasTouch: true,
                                             isMobile: true, locale: 'es-ES' });
  const page = await context.newPage();
  const errors = [];
  page.on('pageerror', (e) => errors.push(String(e)));
  await page.goto(url + '?subtitulos=1');
  await ready(page);
  // The letter buttons' sizes on the screen, upright and lying: the face (31 x 13 picture
  // pixels) and what counts as on it (44 x 24), in CSS pixels.
  for (const [w, h] of [[768, 1024], [1024, 768]]) {
    await page.setViewportSize({ width: w, height: h });
    await page.waitForTimeout(200);
    const k = (await page.locator('#screen').boundingBox()).width / 640;
    const px = (n) => Math.round(n * k);
    console.log(`${w} x ${h}: a letter button's face is ${px(31)} x ${px(13)} CSS px, ` +
                `${px(44)} x ${px(24)} count as on it, ${px(45) + 12} x ${px(25) + 12} with the tap's reach`);
  }
  // A phone held upright: the keys and the page's buttons wrap under the picture, all on
  // the screen.
  await page.setViewportSize({ width: 390, height: 844 });
  await page.waitForTimeout(200);
  const off = await page.evaluate(() => [...document.querySelectorAll('#side button')]
    .map((b) => [b.id, b.getBoundingClientRect()])
    .filter(([, r]) => r.left < 0 || r.right > innerWidth || r.bottom > innerHeight).map(([id]) => id));
  check(off.length === 0 && !(await buttonsCoverThePicture(page)),
        `on a 390 x 844 phone every key and button is on the screen, none over the picture (${off.join() || 'all on it'})`);
  await page.setViewportSize({ width: 1024, height: 768 });
  await page.waitForTimeout(200);
  const v = await view(page);
  const s = harness && new Session('fingers', page, harness);
  const look = async (label, at) => { if (s) { s.pointer = at; await s.look(label); } };
  const said = () => page.evaluate(() => document.getElementById('said').textContent);
  const caption = () => page.evaluate(() => {
    const c = document.getElementById('caption');
    return c.classList.contains('hidden') ? null : c.textContent;
  });
  const beside = [v.box.x + 51 * (v.box.width / 640) - 4, v.box.y + 417.5 * (v.box.width / 640)];
  await page.touchscreen.tap(512, 384);  // the start notice
  await v.until('fingers: the dialog', () => dialogShown(v), 30000);
  await v.tap(280, 197);
  await v.until('fingers: the dialog answered', async () => !(await dialogShown(v)));
  await v.until('the live region says the list the turn begins with ("Lista sencilla: vacía")',
                async () => (await said()) === 'Lista sencilla: vacía');
  await look('the turn', [280, 197]);
  await page.touchscreen.tap(...beside);
  await page.waitForTimeout(300);
  await look('A taken by a tap beside it', [51, 417]);
  await v.tap(300, 200);
  await v.until('a tap 4 px left of the letter A took A: its node at (300, 200)', () => v.is(305, 226, WHITE));
  await look('A placed', [300, 200]);
  await v.until('the live region says what happened and the list ("A entra en la lista vacía. Lista sencilla: A")',
                async () => (await said()) === 'A entra en la lista vacía. Lista sencilla: A');
  check((await caption()) === 'A entra en la lista vacía. Lista sencilla: A',
        'with ?subtitulos=1 the caption line says it too');
  const picture = await page.locator('#screen').boundingBox();
  const line = await page.locator('#caption').boundingBox();
  check(line.y >= picture.y + picture.height && line.y + line.height <= 768,
        `the caption line stands under the picture, on the screen (${Math.round(line.y)} to ${Math.round(line.y + line.height)})`);
  await page.locator('#captions').tap();
  check((await caption()) === null && (await page.locator('#captions').getAttribute('aria-pressed')) === 'false',
        'the captions button takes the caption line away');
  await page.locator('#captions').tap();
  check((await caption()) !== null, 'and brings it back');
  await v.tap(122, 417);
  await page.waitForTimeout(300);
  await v.tap(400, 250);
  await v.until('the live region says "B entra después de A. Lista sencilla: A \u2192 B"',
                async () => (await said()) === 'B entra después de A. Lista sencilla: A \u2192 B');
  await look('B placed', [400, 250]);
  await page.locator('#key-esc').tap();
  await v.until('the live region says the notice that opened',
                async () => (await said()) === 'La lista todavía tiene elementos. Eliminalos y luego presiona ESC.');
  await page.waitForTimeout(300);
  await look('the notice', [400, 250]);
  if (s) {
    const differs = await s.replay();
    check(!differs, `conformance, fingers: the snapped tap's session replays in the harness as the page showed it at ${s.moments.length} moments${differs ? `; ${differs}` : ''}`);
    check(/^\d+ \d+ mouse 1 51 417$/m.test(s.movie), 'the recording holds the press where the tap counted, on A (51, 417)');
  }
  check(errors.length === 0, `no page errors with fingers ${errors.join(' | ')}`);
  await context.close();

  // A mouse is taken where it points: the same click beside A takes nothing. In English.
  const desk = await browser.newPage({ viewport: { width: 1024, height: 768 }, locale: 'es-ES' });
  await desk.goto(url + '?lang=en');
  await ready(desk);
  const d = await view(desk);
  const told = () => desk.evaluate(() => document.getElementById('said').textContent);
  await desk.click('#start');
  await desk.mouse.move(...d.at(630, 5));
  await d.until('mouse: the dialog', () => dialogShown(d), 30000);
  await d.click(280, 197);
  await d.until('the English live region says "Single list: empty"', async () => (await told()) === 'Single list: empty');
  await desk.mouse.click(d.box.x + 51 * (d.box.width / 640) - 4, d.box.y + 417.5 * (d.box.width / 640));
  await desk.waitForTimeout(300);
  await d.click(300, 200);
  await desk.waitForTimeout(1000);
  check(!(await d.is(305, 226, WHITE)) && (await told()) === 'Single list: empty',
        'a mouse click 4 px left of the letter A takes nothing: no node');
  await desk.keyboard.press('Escape');
  await d.until('the English live region says the question ("Make another linked list?")',
                async () => (await told()) === 'Make another linked list?');
  await desk.close();
}

// What is wrong with the page's layout as it stands: each control of the layer in front (the
// start screen, the end notice, else the picture and what stands beside it) must be inside
// the viewport, at least 44 x 44 CSS px and not covered by anything at its middle or at a
// quarter of the way in from each corner (clear of rounded corners); the picture, when in front, the same, 4:3, in whole device pixels and clear
// of every control.
const layoutFaults = (page) => page.evaluate(() => {
  const shown = (e) => e.getClientRects().length > 0 && getComputedStyle(e).visibility !== 'hidden';
  const layer = [...document.querySelectorAll('.overlay')].find(shown) || document.getElementById('stage');
  const controls = [...layer.querySelectorAll('button, input, select, textarea, a[href]')].filter(shown);
  const name = (e) => e.id || e.dataset.lesson || e.dataset.speed || e.dataset.lang || e.tagName;
  const faults = [];
  const onScreen = (e, r) => {
    if (r.left < 0 || r.top < 0 || r.right > innerWidth || r.bottom > innerHeight)
      return faults.push(`${name(e)} off the screen at ${Math.round(r.left)},${Math.round(r.top)}`);
    for (const [fx, fy] of [[0.5, 0.5], [0.25, 0.25], [0.75, 0.25], [0.25, 0.75], [0.75, 0.75]]) {
      const hit = document.elementFromPoint(r.left + fx * r.width, r.top + fy * r.height);
      if (hit !== e && !e.contains(hit)) return faults.push(`${name(e)} covered by ${hit ? name(hit) : 'nothing'}`);
    }
  };
  // A control in a box that scrolls (a long shelf) is checked once scrolled to.
  const scrollsIn = (e) => {
    for (let p = e.parentElement; p; p = p.parentElement)
      if (/auto|scroll/.test(getComputedStyle(p).overflowY) && p.scrollHeight > p.clientHeight) return p;
    return null;
  };
  for (const c of controls) {
    const box = scrollsIn(c);
    if (box) box.scrollTop += c.getBoundingClientRect().top - box.getBoundingClientRect().top;
    const r = c.getBoundingClientRect();
    if (r.width < 44 || r.height < 44) faults.push(`${name(c)} only ${Math.round(r.width)} x ${Math.round(r.height)}`);
    onScreen(c, r);
  }
  const canvas = document.getElementById('screen');
  if (layer.contains(canvas)) {
    const p = canvas.getBoundingClientRect();
    onScreen(canvas, p);
    if (p.width * 3 !== p.height * 4 || !Number.isInteger(p.width * devicePixelRatio))
      faults.push(`the picture ${p.width} x ${p.height} is not 4:3 in whole device pixels`);
    for (const c of controls) {
      const r = c.getBoundingClientRect();
      if (r.left < p.right && p.left < r.right && r.top < p.bottom && p.top < r.bottom) faults.push(`${name(c)} over the picture`);
    }
  }
  return faults;
});

// A tablet lying and upright, a phone either way and a laptop's screen, by touch (at two
// device pixels to the CSS pixel) and with a mouse: on the start screen, while the program
// runs, while a lesson plays and after "Sigue tú", every control on the screen and large
// enough for a finger. While the lesson plays the on-screen keys, which would do nothing, give their
// room to the player, and the picture is as large as fits beside or above it.
async function layoutFits() {
  // Width and height; the picture's width while a lesson plays, by touch and with a mouse.
  const sizes = [[1024, 768, [764, 764]], [1180, 820, [920, 920]], [768, 1024, [768, 768]],
                 [390, 844, [390, 388]], [1366, 768, [1024, 1024]], [844, 390, [486, 484]]];
  for (const touch of [true, false]) {
    const device = touch ? 'touch' : 'mouse';
    const context = await browser.newContext({ viewport: { width: 1024, height: 768 }, hasTouch: touch,
                                               isMobile: touch, deviceScaleFactor: touch ? 2 : 1, locale: 'es-ES' });
    const page = await context.newPage();
    const errors = [];
    page.on('pageerror', (e) => errors.push(String(e)));
    const everySize = async (state) => {
      for (const [w, h, lesson] of sizes) {
        await page.setViewportSize({ width: w, height: h });
        await page.waitForTimeout(200);
        const faults = await layoutFaults(page);
        if (state === 'a lesson playing') {
          const width = (await page.locator('#screen').boundingBox()).width;
          if (width !== lesson[touch ? 0 : 1]) faults.push(`the picture ${width} px wide, not ${lesson[touch ? 0 : 1]}`);
        }
        check(faults.length === 0, `${device}, ${w} x ${h}, ${state}: every control on the screen, uncovered, ` +
                                   `at least 44 x 44 px (${faults.join('; ') || 'all'})`);
      }
      await page.setViewportSize({ width: 1024, height: 768 });
      await page.waitForTimeout(200);
    };
    const press = (selector) => (touch ? page.locator(selector).tap() : page.click(selector));
    const state = (name) => page.waitForSelector(`body[data-state=${name}]`, { timeout: 30000 });
    await page.goto(url);
    await ready(page);
    await everySize('the start screen');
    await press('#start');
    await state('running');
    await everySize('the program running');
    await press('#code-toggle');
    await everySize('the program running, the code shown');
    await press('#code-toggle');
    await page.goto(url + '?leccion=sencilla-es.movie');
    await ready(page);
    await press('#start');
    await state('lesson');
    await until(page, `${device}: the lesson plays`, () => page.evaluate(() => Number(document.body.dataset.lessonMoment) > 500), 20000);
    if (touch) check(await page.locator('#keys').isHidden(), 'while a lesson plays the on-screen keys are hidden');
    await everySize('a lesson playing');
    await press('#p-take');
    await state('running');
    if (touch) check(await page.locator('#keys').isVisible(), 'after "Sigue tú" the on-screen keys are back');
    await everySize('after "Sigue tú"');
    check(errors.length === 0, `no page errors in the layout's sizes (${device}) ${errors.join(' | ')}`);
    await context.close();
  }
}

// Sound rests: after a second of silence the page lets the audio device go (its context
// suspended, body[data-audio]), and the next tone wakes it and is heard. The test listens
// to the page's output through an analyser on the page's gain node.
async function audioRests() {
  const context = await browser.newContext({ viewport: { width: 1024, height: 768 }, locale: 'es-ES' });
  await context.addInitScript(() => {
    const createGain = AudioContext.prototype.createGain;
    AudioContext.prototype.createGain = function () {
      const node = createGain.call(this);
      window.testOutput = { audio: this, gain: node };
      return node;
    };
  });
  const page = await context.newPage();
  const errors = [];
  page.on('pageerror', (e) => errors.push(String(e)));
  await page.goto(url);
  await ready(page);
  const v = await view(page);
  await page.click('#start');
  // Every 10 ms: whether the output sounds, and when it last did; when the context stopped.
  await page.evaluate(() => {
    const { audio, gain } = window.testOutput;
    const analyser = audio.createAnalyser();
    gain.connect(analyser);
    const samples = new Float32Array(analyser.fftSize);
    const t = (window.testListen = { heard: 0, lastHeardMs: -Infinity, suspendedMs: null });
    setInterval(() => {
      analyser.getFloatTimeDomainData(samples);
      if (samples.some((x) => Math.abs(x) > 0.01)) {
        t.heard++;
        t.lastHeardMs = performance.now();
      }
    }, 10);
    audio.addEventListener('statechange', () => {
      t.suspendedMs = audio.state === 'suspended' ? performance.now() : null;
    });
  });
  const state = () => page.evaluate(() => document.body.dataset.audio);
  const listened = () => page.evaluate(() => window.testListen);
  await v.until('the intro\'s tones are heard', async () => (await listened()).heard > 0, 15000);
  await v.until('the silent dialog after the intro', () => dialogShown(v), 30000);
  await v.until('in the silent dialog the audio context is suspended', async () => (await state()) === 'suspended', 5000);
  let t = await listened();
  check(t.suspendedMs - t.lastHeardMs > 850,
        `it was suspended after a second of silence (${Math.round(t.suspendedMs - t.lastHeardMs)} ms after the last sound heard)`);
  await page.evaluate(() => { window.testListen.heard = 0; });
  await chooseDoble(page, v, 'the dialog closed', 400);
  await v.click(72, 417);   // A, then its place; B, then its place: the focus on B
  await page.waitForTimeout(300);
  await v.click(300, 200);
  await v.until('node A placed', () => v.is(305, 226, WHITE));
  await v.click(122, 417);
  await page.waitForTimeout(300);
  await v.click(400, 250);
  await v.until('node B placed', () => v.is(405, 276, WHITE));
  check((await state()) === 'suspended' && (await listened()).heard === 0,
        'answering the dialog and placing letters makes no sound: the context still rests');
  await page.evaluate(() => { window.testListen.suspendedMs = null; });
  await page.keyboard.press('ArrowLeft');  // the focus moves back to A with its step tone
  await v.until('the next tone wakes the audio context and is heard', async () =>
    (await state()) === 'running' && (await listened()).heard > 0, 5000);
  await v.until('a second after that tone the context is suspended again', async () =>
    (await state()) === 'suspended' && (await listened()).suspendedMs !== null, 5000);
  t = await listened();
  check(t.suspendedMs - t.lastHeardMs > 850,
        `again after a second of silence (${Math.round(t.suspendedMs - t.lastHeardMs)} ms after the step tone was last heard)`);
  check(errors.length === 0, `no page errors while the sound rests and wakes ${errors.join(' | ')}`);
  await context.close();
}

// After a first visit the page works with the network cut.
async function offline() {
  const context = await browser.newContext({ viewport: { width: 1024, height: 768 }, locale: 'es-ES' });
  const page = await context.newPage();
  await page.goto(url);
  await ready(page);
  check(await controlled(page), 'the service worker controls the page after the first visit');
  const manifest = await page.evaluate(async () => {
    const link = document.querySelector('link[rel=manifest]');
    if (!link) return null;
    const json = await (await fetch(link.href)).json();
    // Every icon it names, and the page's favicon, are there beside the page.
    const icons = [...json.icons.map((i) => new URL(i.src, link.href).href),
                   document.querySelector('link[rel=icon]').href];
    json.iconsServed = (await Promise.all(icons.map((u) => fetch(u)))).every((r) => r.ok);
    return json;
  });
  check(manifest && manifest.display === 'standalone' && manifest.orientation === 'landscape' &&
        manifest.iconsServed && manifest.icons.some((i) => i.purpose === 'maskable'),
        'the page has a manifest for installing it: standalone, landscape, icons (one maskable), a favicon');
  await context.setOffline(true);
  await page.reload();
  await page.waitForSelector('body[data-state=ready]', { timeout: 30000 })
    .then(() => check(true, 'with the network cut the page opens again'),
          () => check(false, 'with the network cut the page opens again'));
  const v = await view(page);
  await page.click('#start');
  await v.until('and the program runs offline', () => dialogShown(v), 30000);
  await context.close();
}

// After one visit the shelf is there offline: the service worker kept its index and its
// lessons, and a kept lesson plays. A lesson the server could not give on that visit is not
// kept: offline it says so in the page's language, not in the browser's words.
async function offlineShelf() {
  const context = await browser.newContext({ viewport: { width: 1024, height: 768 }, locale: 'es-ES' });
  const page = await context.newPage();
  const errors = [];
  page.on('pageerror', (e) => errors.push(String(e)));
  missing.add('lessons/pila_cola-es.movie');
  try {
    await page.goto(url);
    await ready(page);
    await controlled(page);
  } finally {
    missing.delete('lessons/pila_cola-es.movie');
  }
  await context.setOffline(true);
  await page.reload();
  await ready(page);
  await until(page, 'offline after one visit the shelf lists its three Spanish lessons',
              async () => (await page.locator('#lessons button[data-lesson]').count()) === 3);
  const kept = page.locator('#lessons button[data-lesson="sencilla-es.movie"]');
  if (await kept.count()) await kept.click();
  await until(page, 'a kept lesson plays offline', () => page.evaluate(() =>
    document.body.dataset.state === 'lesson' && Number(document.body.dataset.lessonMoment) > 500), 20000);
  await page.goto(url + '?leccion=pila_cola-es.movie');
  await ready(page);
  const notKept = 'Esta lección no está guardada en este aparato y ahora no hay conexión para traerla';
  await until(page, `a lesson not kept says so in Spanish ("${notKept}")`,
              async () => (await page.textContent('#start-note')) === notKept);
  check(errors.length === 0, `no page errors on the shelf offline ${errors.join(' | ')}`);
  await context.close();
}

// The shelf's index is bounded: one over 256 KiB (the 9.6 MB of 200,000 entries that once
// made 200,000 buttons) is refused and said so, of one with more than 500 entries the first
// 500 are listed and the rest said so; the service worker keeps no more of it either.
async function shelfBounds() {
  const entries = (n) => Array.from({ length: n }, (_, i) =>
    ({ file: `clase-${i}-es.movie`, lang: 'es', title: `Lección ${i + 1}` }));
  const outside = ['..', '../index.html', '..%2Findex.html', 'a/b.movie', 'a\\b.movie', '.hidden', 'x'.repeat(201)];
  const cases = [
    { what: 'an index of 200,000 entries', lessons: entries(200000), buttons: 0, asked: 0,
      note: 'La lista de lecciones (lessons/index.json) pasa de 256 KB: es demasiado grande y no se muestra' },
    // Names that could lead out of lessons/ first: neither the page nor the worker takes them.
    { what: 'an index of 600 entries', lessons: [...outside.map((file) => ({ file, lang: 'es' })), ...entries(600 - outside.length)],
      buttons: 500 - outside.length, asked: 500 - outside.length,
      note: 'La lista de lecciones tiene 600: solo se muestran las 500 primeras' },
  ];
  for (const c of cases) {
    const index = JSON.stringify({ lessons: c.lessons });
    replaced.set('lessons/index.json', index);
    const context = await browser.newContext({ viewport: { width: 1024, height: 768 }, locale: 'es-ES' });
    try {
      const page = await context.newPage();
      const before = asked.length;
      await page.goto(url);
      await ready(page);
      await until(page, `${c.what} (${Math.round(index.length / 1024)} KiB): the shelf says "${c.note}"`,
                  async () => (await page.locator('.shelf-note').allTextContents()).join() === c.note, 15000);
      const buttons = await page.locator('#lessons button[data-lesson]').count();
      check(buttons === c.buttons, `and lists ${c.buttons} lessons (${buttons})`);
      // However long, the shelf scrolls below the start screen's words and language switch,
      // and a click in the middle of the screen still starts the program.
      const covered = await page.evaluate(() => {
        const hits = (e, x, y) => e.contains(document.elementFromPoint(x, y));
        return [...document.querySelectorAll('#start-text, #langs button')].filter((e) => {
          const r = e.getBoundingClientRect();
          return !hits(e, r.x + r.width / 2, r.y + r.height / 2);
        }).map((e) => e.id || e.dataset.lang).concat(
          hits(document.getElementById('lessons'), innerWidth / 2, innerHeight / 2) ? ['the middle'] : []);
      });
      check(covered.length === 0, `the shelf covers none of the start screen's words and switch (${covered.join() || 'none'})`);
      await controlled(page);
      const lessons = asked.slice(before).filter((f) => f.startsWith('lessons/') && f !== 'lessons/index.json');
      const fetched = lessons.filter((f) => f.startsWith('lessons/clase-')).length;
      check(fetched === c.asked && fetched === lessons.length,
            `the service worker asks for ${c.asked} of its lessons to keep, and nothing else (${lessons.length - fetched} else)`);
    } finally {
      replaced.delete('lessons/index.json');
      await context.close();
    }
  }
}

// In English: the page's own words, and the program's dialog and question exactly as the
// native harness draws them in English.
async function english() {
  const page = await browser.newPage({ viewport: { width: 1400, height: 1000 }, locale: 'es-ES' });
  await page.goto(url + '?lang=en');
  await page.waitForSelector('body[data-state=ready]', { timeout: 30000 });
  check((await page.locator('#start').innerText()).includes('Click to start'), 'the English page says "Click to start"');
  const v = await view(page);
  await page.click('#start');
  await page.mouse.move(...v.at(630, 5));  // the pointer out of the way
  await v.until('the English dialog is on the canvas', () => dialogShown(v), 30000);
  await page.waitForTimeout(300);
  // The question and the choices' captions, where the pointer never is.
  const dialog = await v.region(100, 118, 381, 60);
  check(dialog.join() === dumpRegion(`${english_dumps}/dialog.bin`, 100, 118, 381, 60).join(),
        'the English dialog shows exactly the native English texts');
  await v.click(280, 197);
  await v.until('the English dialog closed', async () => !(await dialogShown(v)));
  await page.mouse.move(...v.at(630, 5));
  await page.waitForTimeout(300);
  await page.keyboard.press('Escape');
  await v.until('ESC asks the English question', () => questionShown(v));
  await page.mouse.move(...v.at(630, 5));
  await page.waitForTimeout(300);
  const question = await v.region(130, 125, 290, 45);
  check(question.join() === dumpRegion(`${english_dumps}/question.bin`, 130, 125, 290, 45).join(),
        'the English question shows exactly the native English texts');
  await page.close();
}

// On a slow network (a server that answers after 15 s) a reload is ready from the cache
// before the server has answered anything, and the server is asked in the background.
async function slowNetwork() {
  const context = await browser.newContext({ viewport: { width: 1024, height: 768 }, locale: 'es-ES' });
  const page = await context.newPage();
  await page.goto(url);
  await ready(page);
  await controlled(page);
  slow.on = true;
  try {
    const start = Date.now();
    await page.reload();
    await ready(page);
    const answered = slow.answered;
    console.log(`reload on the slow network to "ready": ${Date.now() - start} ms`);
    check(answered === 0, 'on a slow network a reload is ready before the server has answered');
    await until(page, 'and the server is asked for the page in the background',
                async () => slow.held.some((h) => h.name === 'index.html'));
  } finally {
    slow.on = false;
    for (const held of slow.held) held.release();
    slow.held = [];
    slow.answered = 0;
  }
  await context.close();
}

// What the page's caches hold: each entry's cache, file (with any query) and the build
// marker an HTML entry carries.
const cached = (page) => page.evaluate(async () => {
  const out = [];
  for (const name of await caches.keys()) {
    const cache = await caches.open(name);
    for (const request of await cache.keys()) {
      const response = await cache.match(request);
      const html = (response.headers.get('Content-Type') || '').startsWith('text/html');
      const u = new URL(request.url);
      out.push({ cache: name, file: u.pathname.slice(1) + u.search,
                 build: html ? (/<meta name="build" content="(\w+)">/.exec(await response.text()) || [])[1] || 'first' : null });
    }
  }
  return out;
});
// The shelf's index and the lessons it names, which the service worker keeps.
const shelfFiles = ['lessons/index.json', ...JSON.parse(readFileSync(path.join(site, 'lessons', 'index.json'), 'utf8'))
  .lessons.map((l) => 'lessons/' + l.file)];
const shownBuild = (page) => page.evaluate(() => document.querySelector('meta[name=build]')?.content || 'first');

// Visits with queries keep one copy of each file; an updated page on the server is the one
// the next start shows, online or offline; a changed service worker takes over with its
// own cache, and the older one is removed.
async function update() {
  const context = await browser.newContext({ viewport: { width: 1024, height: 768 }, locale: 'es-ES' });
  const page = await context.newPage();
  const errors = [];
  page.on('pageerror', (e) => errors.push(String(e)));
  await page.goto(url);
  await ready(page);
  await controlled(page);
  for (const query of ['?teclas=1', '?lang=en']) {
    await page.goto(url + query);
    await ready(page);
  }
  let files = await cached(page);
  check(files.map((f) => f.file).sort().join() ===
        ['favicon.png', 'icon-192.png', 'icon-512.png', 'icon-maskable-512.png', 'index.html', ...shelfFiles,
         'manifest.webmanifest', 'trivanta.js'].sort().join(),
        `after visits with ?teclas=1 and ?lang=en the cache holds each file once, without the query (${files.map((f) => f.file).join(' ')})`);

  const index = readFileSync(path.join(site, 'index.html'), 'utf8');
  const build = (name) => index.replace('<head>', `<head><meta name="build" content="${name}">`);
  replaced.set('index.html', build('second'));
  await page.goto(url);
  await ready(page);
  await until(page, 'an updated page on the server is fetched in the background',
              async () => (await cached(page)).some((f) => f.build === 'second'), 15000);
  await context.setOffline(true);
  await page.goto(url + '?lang=en');
  await ready(page);
  const offlineBuild = await shownBuild(page);
  check(offlineBuild === 'second', `offline, the next start shows the updated build (${offlineBuild})`);
  await context.setOffline(false);

  // The page and the program are renewed together: while the server has no program, the
  // new page is not kept alone; once it has, both are.
  missing.add('trivanta.js');
  replaced.set('index.html', build('half'));
  const before = asked.length;
  await page.goto(url);
  await ready(page);
  await until(page, 'the page and the program are both asked for again in the background',
              async () => ['index.html', 'trivanta.js'].every((f) => asked.slice(before).includes(f)), 15000);
  await page.waitForTimeout(500);
  check((await cached(page)).some((f) => f.build === 'second'),
        'a new page whose program the server cannot give is not kept without it');
  missing.delete('trivanta.js');
  await page.goto(url);
  await ready(page);
  await until(page, 'once the server gives both, the new page is kept with its program',
              async () => (await cached(page)).some((f) => f.build === 'half'), 15000);

  const worker = readFileSync(path.join(site, 'sw.js'), 'utf8');
  replaced.set('sw.js', worker.replace(/'trivanta-[^']*'/, "'trivanta-next'"));
  replaced.set('index.html', build('third'));
  await page.goto(url);
  await ready(page);
  await until(page, 'a changed service worker installs and takes over, and the older version\'s cache is gone',
              async () => (await page.evaluate(() => caches.keys())).join() === 'trivanta-next', 20000);
  await page.goto(url);
  await ready(page);
  const nextBuild = await shownBuild(page);
  files = await cached(page);
  // The site's files and the lesson shelf: its index and its lessons.
  check(nextBuild === 'third' && files.length === 7 + shelfFiles.length,
        `the next start shows the new version's build (${nextBuild}), its cache holding each file once (${files.length})`);
  check(errors.length === 0, `no page errors while updating ${errors.join(' | ')}`);
  replaced.clear();
  await context.close();
}

// Spanish in an English browser; the page's switch chooses English, and the browser keeps
// that choice for the next visit.
async function languageSwitch() {
  const context = await browser.newContext({ viewport: { width: 1024, height: 768 }, locale: 'en-US' });
  const page = await context.newPage();
  const startText = async () => {
    await page.waitForSelector('body[data-state=ready]', { timeout: 30000 });
    return page.locator('#start-text').innerText();
  };
  await page.goto(url);
  check((await startText()) === 'Haz clic para empezar', 'an English browser still gets the Spanish page');
  await Promise.all([page.waitForNavigation(), page.click('#langs button[data-lang=en]')]);
  check((await startText()) === 'Click to start', 'the "English" switch gives the English page');
  check(!(await page.locator('#start').isHidden()), 'choosing a language does not start the program');
  const again = await context.newPage();
  await again.goto(url);
  await again.waitForSelector('body[data-state=ready]', { timeout: 30000 });
  check((await again.locator('#start-text').innerText()) === 'Click to start',
        'the browser remembers the choice for the next visit');
  await Promise.all([again.waitForNavigation(), again.click('#langs button[data-lang=es]')]);
  await again.waitForSelector('body[data-state=ready]', { timeout: 30000 });
  check((await again.locator('#start-text').innerText()) === 'Haz clic para empezar',
        'and "Español" takes it back to Spanish');
  await context.close();
}

// A session timed as a person's input is, on the page and in its replay in the harness:
// the list-kind dialog answered with three clicks of no length at all (press and release
// back to back), letters placed, a removal walk with a click and a key typed while it
// runs, a click during the step tone's delay. Every picture the test looked at must be the
// replay's at the same read, and every click the test made a press the program saw.
async function conformanceDesktop() {
  const page = await browser.newPage({ viewport: { width: 1400, height: 1000 }, locale: 'es-ES' });
  const errors = [];
  page.on('pageerror', (e) => errors.push(String(e)));
  await page.goto(url);
  await ready(page);
  const v = await view(page);
  const s = new Session('desktop', page, harness);
  let clicks = 0;
  const move = async (x, y) => { await page.mouse.move(...v.at(x, y)); s.pointer = [x, y]; };
  const quick = async (x, y, after) => {  // no time between press and release
    await move(x, y);
    await page.waitForTimeout(150);
    await page.mouse.down();
    await page.mouse.up();
    clicks++;
    await page.waitForTimeout(after);
  };
  const click = async (x, y, after) => {  // a person's press of about 90 ms
    await move(x, y);
    await page.mouse.down();
    await page.waitForTimeout(90);
    await page.mouse.up();
    clicks++;
    await page.waitForTimeout(after);
  };
  await page.click('#start');
  await move(600, 20);
  await v.until('conformance: the dialog is on the canvas', () => dialogShown(v), 30000);
  await s.look('the dialog');
  await quick(210, 160, 500);  // the kind list, opened
  await s.look('the kind list open');
  await quick(150, 203, 500);  // "Doble"
  await s.look('"Doble" chosen');
  await quick(280, 197, 1000);  // "Aceptar"
  await s.look('"Aceptar" pressed');
  check(!(await dialogShown(v)), 'a click of no length on "Aceptar" after the drop-down closes the dialog');
  for (const [letter, place, label] of [[[72, 442], [300, 200], 'K'], [[272, 417], [100, 300], 'E'],
                                        [[422, 417], [500, 100], 'H']]) {
    await click(...letter, 200);
    await s.look(`${label} taken`);
    await click(...place, 400);
    await s.look(`${label} placed`);
  }
  // K out: the figure walks E, H, K, 700 ms at each; Z is clicked and the left arrow typed
  // while it walks, and the picture looked at all along.
  // Z's click falls 450 ms into the walk, between K's release and the walk's first
  // read of the mouse (near 870 ms): a slower engine's looks must not push it into that read,
  // where the rule for a quick double click makes K and Z one press.
  await click(72, 442, 0);
  const walk = Date.now();
  let zClicked = false, keyTyped = false;
  while (Date.now() - walk < 2600) {
    if (!zClicked && Date.now() - walk >= 250) {
      zClicked = true;
      await page.waitForTimeout(walk + 450 - Date.now());
      await click(322, 467, 0);
    }
    if (zClicked && !keyTyped && Date.now() - walk >= 1000) {
      keyTyped = true;
      await page.keyboard.press('ArrowLeft');
    }
    await s.look(`the walk, ${Date.now() - walk} ms`);
    await page.waitForTimeout(100);
  }
  await page.waitForTimeout(500);
  await click(400, 320, 500);  // Z, taken during the walk, placed
  await s.look('Z placed');
  // The right arrow's step tone lasts 100 ms; B is clicked during it, then placed.
  await page.keyboard.press('ArrowRight');
  await page.waitForTimeout(30);
  await quick(122, 417, 300);
  await s.look('B taken during the step tone');
  await click(50, 150, 600);
  await s.look('B placed');
  await move(600, 20);
  await page.waitForTimeout(500);
  const differs = await s.replay();
  check(!differs, `conformance, desktop: the page showed what the replay in the harness shows at ${s.moments.length} moments and at the end${differs ? `; ${differs}` : ''}`);
  const got = seen(s.movie);
  // The click on Z comes while the walk reads no mouse, after K's release: unless the
  // release is held until a read has seen it, the program sees K held down into Z.
  check(got.presses === clicks,
        `conformance, desktop: each of the ${clicks} clicks was a press the program saw (${got.presses})`);
  check(got.keys.join() === '0,75,0,77', `conformance, desktop: the keys typed, the left one during the walk, reached the program (${got.keys.join()})`);
  check(errors.length === 0, `no page errors in the conformance session ${errors.join(' | ')}`);
  await page.close();
}

// Tab's stops as a check's text: each stop's name, "hidden" when it is not seen, and its ring.
const stopsText = (stops) => stops.map((s) => `${s.name}${s.seen ? '' : ' (hidden)'} ` +
  `[${s.ring.style} ${s.ring.width}px ${s.ring.colour.join(',')}]`).join(' | ');

// The start screen by keyboard: Tab visits only what the start screen shows (never the
// dimmed buttons behind it), each with a focus ring that stands out, and Enter or Space
// starts the program as a click does.
async function startScreenKeyboard() {
  for (const [key, label] of [['Enter', 'Enter'], [' ', 'Space']]) {
    const page = await browser.newPage({ viewport: { width: 1400, height: 1000 }, locale: 'es-ES' });
    await page.goto(url);
    await ready(page);
    await page.waitForSelector('#lessons button[data-lesson]');
    const stops = await tabStops(page, 8);
    check(stops.length > 0 && stops.every((s) => s.seen && s.on === 'start'),
          `${label}: Tab on the start screen visits only what it shows (${stopsText(stops)})`);
    check(stops.length > 0 && stops.every(ringSeen), `${label}: each stop shows a focus ring of 2 px or more at 3:1`);
    await page.keyboard.press(key);
    await page.waitForSelector('body[data-state=running]', { timeout: 10000 })
      .then(() => check(true, `${label} starts the program from the start screen`),
            () => check(false, `${label} starts the program from the start screen`));
    await page.close();
  }
}

// In words, by keyboard: the figure moved with the arrows is told, a notice's lines are told
// as sentences and taken back when it closes, and nothing is left told once the program
// ended; the end screen's Tab reaches only "Empezar otra vez", with its ring.
async function keyboardWords() {
  const page = await browser.newPage({ viewport: { width: 1400, height: 1000 }, locale: 'es-ES' });
  const errors = [];
  page.on('pageerror', (e) => errors.push(String(e)));
  await page.goto(url + '?subtitulos=1');
  await ready(page);
  const v = await view(page);
  const told = () => page.evaluate(() => [document.getElementById('said').textContent,
                                          document.getElementById('caption').textContent]);
  const tells = (what, text) => v.until(`${what} ("${text}", in the live region and the caption)`,
                                        async () => (await told()).every((t) => t === text));
  await page.keyboard.press('Enter');
  await page.mouse.move(...v.at(630, 5));
  await v.until('keyboard: the dialog', () => dialogShown(v), 30000);
  await chooseDoble(page, v, 'keyboard: the dialog closed', 300);
  for (const [letter, place] of [[[272, 417], [100, 300]], [[72, 442], [300, 200]]]) {  // E, K
    await v.click(...letter);
    await page.waitForTimeout(300);
    await v.click(...place);
    await page.waitForTimeout(400);
  }
  await tells('the list of two', 'K entra después de E. Lista doble: E \u2194 K');
  await page.keyboard.press('ArrowLeft');
  await tells('the left arrow moves the figure back to E, and it is told', 'La figura está en E');
  await page.keyboard.press('ArrowRight');
  await tells('the right arrow moves it to K', 'La figura está en K');
  await page.keyboard.press('Escape');
  await tells('the notice\'s two lines are told as two sentences',
              'La lista todavía tiene elementos. Eliminalos y luego presiona ESC.');
  await page.keyboard.press('x');
  await tells('once the notice closed nothing of it is left told', '');
  for (const letter of [[72, 442], [272, 417]]) {
    await v.click(...letter);
    await page.waitForTimeout(2500);
  }
  await page.keyboard.press('Escape');
  await v.until('keyboard: the question', () => questionShown(v));
  await v.click(355, 217);  // "CANCELAR"
  await page.waitForTimeout(3500);
  await page.keyboard.press('x');
  await page.waitForSelector('body[data-state=ended]', { timeout: 10000 });
  check((await told()).join('|') === '|', `once the program ended nothing is left told (${(await told()).join('|')})`);
  const stops = await tabStops(page, 3);
  check(stops.length > 0 && stops.every((s) => s.name === 'again' && s.on === 'ended' && s.seen && ringSeen(s)),
        `on the end screen Tab reaches only "Empezar otra vez", with its ring (${stopsText(stops)})`);
  check(errors.length === 0, `no page errors by keyboard ${errors.join(' | ')}`);
  await page.close();
}

// "Guardar lección" saves the session so far as a lesson named with the date and time, and
// its hint speaks to a teacher.
async function saveLesson() {
  const context = await browser.newContext({ viewport: { width: 1024, height: 768 }, locale: 'es-ES',
                                             timezoneId: 'UTC' });
  const page = await context.newPage();
  await page.goto(url);
  await ready(page);
  const record = page.locator('#record');
  const [text, title] = [await record.innerText(), await record.getAttribute('title')];
  check(text === 'Guardar lección' && !/headless|trivanta/i.test(title) && !(await record.locator('.rec-dot').count()),
        `the save button is named for a teacher ("${text}", "${title}"), with no record sign`);
  await page.click('#start');
  await page.waitForSelector('body[data-state=running]');
  await page.waitForTimeout(500);
  const named = (ms) => {
    const d = new Date(ms), two = (n) => String(n).padStart(2, '0');
    return `leccion-${d.getUTCFullYear()}-${two(d.getUTCMonth() + 1)}-${two(d.getUTCDate())}-` +
           `${two(d.getUTCHours())}${two(d.getUTCMinutes())}.movie`;
  };
  const before = await page.evaluate(() => Date.now());
  const [download] = await Promise.all([page.waitForEvent('download'), record.click()]);
  const after = await page.evaluate(() => Date.now());
  const saved = readFileSync(await download.path(), 'utf8');
  check([named(before), named(after)].includes(download.suggestedFilename()) && saved.startsWith('trivanta-movie 1\n'),
        `it downloads a lesson named with the date and time (${download.suggestedFilename()}, ${named(before)})`);
  await context.close();
}

// The captions choice is kept between visits, as the language is; ?subtitulos= wins.
async function captionsRemembered() {
  const context = await browser.newContext({ viewport: { width: 1024, height: 768 }, locale: 'es-ES' });
  const shown = async (query) => {
    const page = await context.newPage();
    await page.goto(url + query);
    await ready(page);
    const on = await page.evaluate(() => !document.getElementById('caption').classList.contains('hidden'));
    return { page, on };
  };
  const toggled = async (page) => {
    await page.click('#start');
    await page.waitForSelector('body[data-state=running]');
    await page.click('#captions');
    await page.close();
  };
  let visit = await shown('');
  check(!visit.on, 'captions are off on a first visit');
  await toggled(visit.page);
  visit = await shown('');
  check(visit.on, 'switched on, the captions are on at the next visit');
  const asked = await shown('?subtitulos=0');
  check(!asked.on, 'and ?subtitulos=0 still turns them off');
  await asked.page.close();
  await toggled(visit.page);
  visit = await shown('');
  check(!visit.on, 'switched off again, they are off at the next visit');
  await context.close();
}

// A phone upright: nothing of the page behind the start screen shows through it (the keys
// and buttons are not seen at their places), and "Abrir lección" is there once.
async function phoneStartScreen() {
  const context = await browser.newContext({ viewport: { width: 390, height: 844 }, hasTouch: true,
                                             isMobile: true, locale: 'es-ES' });
  const page = await context.newPage();
  await page.goto(url);
  await ready(page);
  await page.waitForSelector('#lessons button[data-lesson]');
  const spots = await page.evaluate(() => [...document.querySelectorAll('#side button')].map((b) => {
    const r = b.getBoundingClientRect();
    const [x, y] = [Math.round(r.left + r.width / 2), Math.round(r.top + r.height / 2)];
    return { id: b.id || b.textContent, x, y, bare: r.width > 0 && document.elementFromPoint(x, y)?.id === 'start' };
  }).filter((s) => s.bare));
  const colour = async (x, y) => (await pixelOf(await page.screenshot({ clip: { x, y, width: 1, height: 1 } }))).join();
  const colours = [];
  for (const s of spots) colours.push(await colour(s.x, s.y));
  const bare = await colour(1, 1);  // the start screen's corner, over nothing but the black page
  check(spots.length >= 4 && colours.every((c) => c === bare),
        `on a 390 x 844 phone the keys and buttons behind the start screen do not show through (${spots.map((s, i) => `${s.id}: ${colours[i]}`).join(' ')}; the screen ${bare})`);
  const open = await buttonsNamed(page, 'Abrir lección');
  check(open === 1, `"Abrir lección" is on the start screen once (${open})`);
  await context.close();
}
// The one pixel of a 1 x 1 screenshot: whatever the row's filter, its bytes are the pixel.
async function pixelOf(png) {
  const { inflateSync } = await import('node:zlib');
  const data = [];
  for (let at = 8; at < png.length;) {
    const length = png.readUInt32BE(at);
    if (png.toString('ascii', at + 4, at + 8) === 'IDAT') data.push(png.subarray(at + 8, at + 8 + length));
    at += 12 + length;
  }
  return [...inflateSync(Buffer.concat(data)).subarray(1, 4)];
}

// axe-core's WCAG 2.2 AA rules and its best practices on the start screen, the running
// program and the lesson player: no violation. The player's controls show their focus ring.
async function axeAudit() {
  const page = await browser.newPage({ viewport: { width: 1400, height: 1000 }, locale: 'es-ES' });
  await page.goto(url);
  await ready(page);
  await page.waitForSelector('#lessons button[data-lesson]');
  let found = await axeViolations(page);
  check(found.length === 0, `axe: no violation on the start screen (${found.join(' | ')})`);
  await page.click('#start');
  const v = await view(page);
  await v.until('axe: the program runs, its dialog', () => dialogShown(v), 30000);
  found = await axeViolations(page);
  check(found.length === 0, `axe: no violation while the program runs (${found.join(' | ')})`);
  await page.close();
  const lesson = await browser.newPage({ viewport: { width: 1400, height: 1000 }, locale: 'es-ES' });
  await lesson.goto(url);
  await ready(lesson);
  await lesson.click('#lessons button[data-lesson]');
  await lesson.waitForSelector('body[data-state=lesson]');
  await lesson.waitForTimeout(1000);
  found = await axeViolations(lesson);
  check(found.length === 0, `axe: no violation in the lesson player (${found.join(' | ')})`);
  const stops = await tabStops(lesson, 14);
  check(stops.length > 0 && stops.every((s) => s.seen && ringSeen(s)),
        `in the player Tab visits only controls on the screen, each with a focus ring of 2 px or more at 3:1 (${stopsText(stops)})`);
  await lesson.close();
}

// A quick double click on a letter, the second press still held when the program, the
// letter chosen, waits for the button to be let go: that wait takes it, and the node goes
// where the child clicks next (in the harness too, when the session is replayed there).
// Then on a 1024 x 768 tablet (1.45 CSS px a picture pixel) the tap's reach, measured from
// the edges of the letter buttons' widgets (A at 50 to 95, 405 to 430, the others 50 on):
// 5.9 CSS px beside a button on its left, above and on its right takes it, 6.1 px does not,
// and a tap between D and E takes the nearer. Each tap is followed by one in the list area
// at a place of its own: the list the program then tells says which taps took a letter.
async function doubleClickAndTapReach() {
  const page = await browser.newPage({ viewport: { width: 1024, height: 768 }, locale: 'es-ES' });
  const errors = [];
  page.on('pageerror', (e) => errors.push(String(e)));
  await page.goto(url);
  await ready(page);
  const v = await view(page);
  const s = harness && new Session('double', page, harness);
  const said = (p) => p.evaluate(() => document.getElementById('said').textContent);
  await page.click('#start');
  await v.until('double click: the dialog', () => dialogShown(v), 30000);
  await v.click(280, 197);
  await v.until('double click: the dialog answered, the turn begun',
                async () => (await said(page)) === 'Lista sencilla: vacía');
  await page.mouse.move(...v.at(172, 417));
  await page.waitForTimeout(150);
  await page.mouse.down();
  await page.mouse.up();
  await page.mouse.down();
  await page.waitForTimeout(300);
  await page.mouse.up();
  await page.waitForTimeout(500);
  check((await said(page)) === 'Lista sencilla: vacía',
        `a double click on C, its second press held, places no node by itself (the page says "${await said(page)}")`);
  if (s) { s.pointer = [172, 417]; await s.look('C double-clicked'); }
  await v.click(300, 200);
  await v.until('the node goes where the child clicks next', () => v.is(305, 226, WHITE));
  if (s) {
    s.pointer = [300, 200];
    const differs = await s.replay();
    check(!differs, `conformance, double click: the page showed what the replay in the harness shows${differs ? `; ${differs}` : ''}`);
  }
  check(errors.length === 0, `no page errors with the double click ${errors.join(' | ')}`);
  await page.close();

  const context = await browser.newContext({ viewport: { width: 1024, height: 768 }, hasTouch: true,
                                             isMobile: true, locale: 'es-ES' });
  const tablet = await context.newPage();
  await tablet.goto(url);
  await ready(tablet);
  const t = await view(tablet);
  const k = t.box.width / 640;
  check(Math.abs(k - 1.45) < 0.001, `the tablet shows 1.45 CSS px a picture pixel (${k.toFixed(3)})`);
  await tablet.touchscreen.tap(512, 384);  // the start notice
  await t.until('tablet: the dialog', () => dialogShown(t), 30000);
  await t.tap(280, 197);
  await t.until('tablet: the dialog answered, the turn begun',
                async () => (await said(tablet)) === 'Lista sencilla: vacía');
  // Each probe: where the finger lands (picture pixels), in words, and the letter it takes.
  const middle = 405 + 12.5;
  const probes = [
    [50 - 6.1 / k, middle, '6.1 px left of A', null],
    [50 + 50 + 22.5, 405 - 6.1 / k, '6.1 px above B', null],
    [545 + 6.1 / k, middle, '6.1 px right of J', null],
    [50 - 5.9 / k, middle, '5.9 px left of A', 'A'],
    [50 + 50 + 22.5, 405 - 5.9 / k, '5.9 px above B', 'B'],
    [545 + 5.9 / k, middle, '5.9 px right of J', 'J'],
    [250 - 3.5 / k, middle, '3.5 px left of E, 3.75 right of D', 'E'],
  ];
  for (const [i, [x, y, where, letter]] of probes.entries()) {
    const before = await said(tablet);
    await tablet.touchscreen.tap(t.box.x + x * k, t.box.y + y * k);
    await tablet.waitForTimeout(400);
    await t.tap(60 + 70 * i, 150);
    if (letter) {
      await t.until(`tablet: a tap ${where} takes ${letter}`,
                    async () => (await said(tablet)).startsWith(`${letter} entra`));
    } else {
      await tablet.waitForTimeout(600);
      check((await said(tablet)) === before, `tablet: a tap ${where} takes nothing (the page says "${await said(tablet)}")`);
    }
  }
  check(errors.length === 0, `no page errors with the tap's reach ${errors.join(' | ')}`);
  await context.close();
}

// The code beside the picture (?codigo=1): a doubly linked list of E, H, K and M, then E
// taken out. While the figure walks back from M to E the loop's line stays lit and its
// pointer t goes K, H, E in step with the figure (each letter the pointer names the figure
// has reached, told by the live region), then the line that frees E is lit and said in
// words, in Spanish and in English. Hidden again, the picture takes the panel's room back.
// CODE_SHOT=FILE.png writes a picture of the walk (FILE-es.png, FILE-en.png).
async function codePanel() {
  for (const [lang, freed] of [['es', 'E sale de la lista'], ['en', 'E comes out of the list']])
    await codePanelIn(lang, freed);
}
async function codePanelIn(lang, freed) {
  const page = await browser.newPage({ viewport: { width: 1400, height: 1000 }, locale: 'es-ES' });
  const errors = [];
  page.on('pageerror', (e) => errors.push(String(e)));
  await page.goto(url + `?codigo=1&lang=${lang}`);
  await ready(page);
  check(await page.locator('#code').isVisible(), 'with ?codigo=1 the code panel is shown');
  const fontPx = await page.evaluate(() => parseFloat(getComputedStyle(document.querySelector('#code')).fontSize));
  check(fontPx >= 16, `the code is written at least 16 px high (${fontPx})`);
  await page.click('#start');
  const v = await view(page);
  await v.until('code: the dialog', () => dialogShown(v), 30000);
  await chooseDoble(page, v, 'code: the dialog closed', 300);
  const panel = () => page.evaluate(() => {
    const box = document.getElementById('code');
    return { operation: box.dataset.operation, line: Number(box.dataset.line),
             pointers: box.querySelector('.code-pointers').textContent,
             lit: box.querySelector('li.lit')?.textContent ?? '',
             litCount: box.querySelectorAll('li.lit').length,
             said: document.getElementById('said').textContent };
  });
  const letters = { E: [272, 417], H: [422, 417], K: [72, 442], M: [172, 442] };
  for (const [i, l] of ['E', 'H', 'K', 'M'].entries()) {
    await v.click(...letters[l]);
    await page.waitForTimeout(300);
    await v.click(100 + 120 * i, 250);
    await v.until(`code: ${l} inserted and its code's last line lit`, async () => {
      const p = await panel();
      return p.operation === 'doble-insertar' && p.lit.trim() === 'focus = n;' && p.pointers.includes(`n \u2192 ${l}`);
    }, 8000);
  }
  // The walk: sampled until E is freed; what the pointer t names, each letter once. And
  // what the panel's pointers say when the page tells E out of the list (a sentence with the
  // list after it): the walk has reached E by then, the panel has not fallen behind it.
  await page.evaluate((out) => {
    const said = document.getElementById('said');
    new MutationObserver(() => {
      if (said.textContent.startsWith(out) && window.pointersAtOut === undefined)
        window.pointersAtOut = document.querySelector('#code .code-pointers').textContent;
    }).observe(said, { childList: true, characterData: true, subtree: true });
  }, `${freed}.`);
  await v.click(...letters.E);
  const walk = [];
  let last = null, litWrong = null;
  const end = Date.now() + 15000;
  while (Date.now() < end) {
    const p = await panel();
    if (p.litCount !== 1) litWrong = `${p.litCount} lines lit`;
    const t = /t \u2192 ([A-Z])/.exec(p.pointers)?.[1];
    if (p.operation === 'doble-sacar' && t && p.line === 7 && t !== walk.at(-1)) {
      walk.push(t);
      if (t === 'H' && process.env.CODE_SHOT)
        await page.screenshot({ path: process.env.CODE_SHOT.replace(/\.png$/, `-${lang}.png`) });
    }
    last = p;
    if (p.operation === 'doble-sacar' && p.lit.trim() === 'free(t);') break;
    await page.waitForTimeout(40);
  }
  check(walk.join('') === 'KHE', `${lang}: during the walk the loop's line is lit with t on K, H, E in turn (${walk.join(' ')})`);
  const atOut = await page.evaluate(() => window.pointersAtOut);
  check(atOut === 't \u2192 E', `${lang}: when E is told out of the list the panel's t is on E ("${atOut}")`);
  check(litWrong === null, `one line lit at a time (${litWrong || 'always one'})`);
  check(last.lit.trim() === 'free(t);' && last.said === freed,
        `the walk ends on the line that frees E, said in words ("${last.lit.trim()}", "${last.said}")`);
  const width = async () => (await page.locator('#screen').boundingBox()).width;
  const shownWidth = await width();
  await page.click('#code-toggle');
  const hiddenWidth = await width();
  check(await page.locator('#code').isHidden() && hiddenWidth > shownWidth,
        `the button hides the panel and the picture grows (${shownWidth} to ${hiddenWidth} px wide)`);
  await page.click('#code-toggle');
  check((await width()) === shownWidth && (await panel()).lit.trim() === 'free(t);',
        `shown again, the panel takes its room and its lit line back (${await width()} px wide)`);
  check(errors.length === 0, `no page errors with the code shown ${errors.join(' | ')}`);
  await page.close();
}

// BROWSER_TEST_ONLY=name,name runs only those parts (while working on them).
const only = process.env.BROWSER_TEST_ONLY?.split(',');
// The parts every engine runs; the others need Chromium's driver.
const everyEngine = new Set([conformanceDesktop, audioRests, english, startScreenKeyboard, keyboardWords, saveLesson, desktop]);
console.log(`engine: ${engineName}`);
if (!browser.touch) console.log(`touch: ${engineName} is not given a touch screen here (its driver has no touch emulation); the touch parts run in Chromium`);
await runParts([harness && conformanceDesktop, doubleClickAndTapReach, desktop, startScreenFirst, audioRests, languageSwitch,
                touchDevice, fingers, layoutFits, offline, offlineShelf, shelfBounds, english,
                slowNetwork, update, startScreenKeyboard, keyboardWords, saveLesson,
                captionsRemembered, phoneStartScreen, codePanel, axeAudit]
                 .filter((part) => part && (!only || only.includes(part.name)))
                 .filter((part) => {
                   if (engineName === 'chromium' || everyEngine.has(part)) return true;
                   console.log(`skip ${part.name}: not driven in ${engineName}`);
                   return false;
                 }),
               { browser, server, failures: () => failures, passed: 'browser test passed' });
