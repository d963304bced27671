// Plays the web version in Debian's Chromium through playwright-core: start screen, the
// list-kind dialog, two letters placed by clicking, pixels of the nodes and their link on
// the canvas, the list emptied, the question, the exit screen and the page's end notice.
// usage: node web/browser_test.mjs PAGE.html [SCREENSHOT.png]
import { chromium } from 'playwright-core';
import { execFileSync } from 'node:child_process';
import { readFileSync } from 'node:fs';
import http from 'node:http';

const [page_file, screenshot] = process.argv.slice(2);
const html = readFileSync(page_file);
const server = http.createServer((req, res) => {
  res.writeHead(200, { 'Content-Type': 'text/html; charset=utf-8' });
  res.end(html);
});
await new Promise((ok) => server.listen(0, '127.0.0.1', ok));
const url = `http://127.0.0.1:${server.address().port}/`;

const executablePath = process.env.CHROMIUM || execFileSync('which', ['chromium']).toString().trim();
const browser = await chromium.launch({
  executablePath,
  args: ['--disable-gpu', '--disable-background-networking', '--disable-component-update',
         '--disable-sync', '--no-first-run', '--autoplay-policy=no-user-gesture-required'],
});
let failures = 0;
function check(ok, what) {
  console.log(`${ok ? 'ok  ' : 'FAIL'} ${what}`);
  if (!ok) failures++;
}

try {
  const fromDisk = await browser.newPage();
  await fromDisk.goto('file://' + (await import('node:path')).resolve(page_file));
  await fromDisk.waitForSelector('body[data-state=ready]', { timeout: 30000 })
    .then(() => check(true, 'the page also starts when opened straight from disk'),
          () => check(false, 'the page also starts when opened straight from disk'));
  await fromDisk.close();

  const page = await browser.newPage({ viewport: { width: 1400, height: 1000 } });
  const errors = [];
  page.on('pageerror', (e) => errors.push(String(e)));
  const opened = Date.now();
  await page.goto(url);
  await page.waitForSelector('body[data-state=ready]', { timeout: 30000 });
  await page.waitForSelector('#start:not(.hidden)');
  console.log(`page to "click to start": ${Date.now() - opened} ms`);

  // 1400 x 1000: the largest 4:3 area is 1332 x 999, drawn from a canvas of twice the
  // picture's pixels (the whole factor) and smoothed the rest of the way.
  const box = await page.locator('#screen').boundingBox();
  const factor = await page.evaluate(() => document.getElementById('screen').width / 640);
  check(box.width === 1332 && box.height === 999 && factor === 2,
        `the picture fills the largest 4:3 area, crisp at twice its size (${box.width} x ${box.height}, ${factor}x)`);
  const scale = box.width / 640;
  const at = (x, y) => [box.x + (x + 0.5) * scale, box.y + (y + 0.5) * scale];
  const click = async (x, y) => { await page.mouse.click(...at(x, y)); await page.waitForTimeout(100); };
  // A picture pixel, read off the canvas where the whole factor put it.
  const pixel = (x, y) => page.evaluate(([x, y, f]) =>
    Array.from(document.getElementById('screen').getContext('2d').getImageData(x * f, y * f, 1, 1).data.slice(0, 3)), [x, y, factor]);
  const near = async (x, y, rgb) => {
    for (let dy = -1; dy <= 1; dy++)
      for (let dx = -1; dx <= 1; dx++)
        if ((await pixel(x + dx, y + dy)).join() === rgb.join()) return true;
    return false;
  };
  const WHITE = [255, 255, 255], GREY = [170, 170, 170], LIGHTBLUE = [85, 85, 255];
  const is = async (x, y, rgb) => (await pixel(x, y)).join() === rgb.join();
  // Waits until a condition on the canvas holds (the program answers in its own time).
  const until = async (what, condition, ms = 8000) => {
    const end = Date.now() + ms;
    while (Date.now() < end) {
      if (await condition()) return check(true, what);
      await page.waitForTimeout(50);
    }
    check(false, what);
  };
  const textLit = () => page.evaluate((f) => {
    const d = document.getElementById('screen').getContext('2d').getImageData(0, 40 * f, 300 * f, 16 * f).data;
    let n = 0;
    for (let i = 0; i < d.length; i += 4) n += d[i] === 170 && d[i + 1] === 170 && d[i + 2] === 170;
    return n;
  }, factor);

  await page.click('#start');
  // The intro walks and fades (about 9.6 s), then the dialog opens. The fade passes every
  // colour through grey, so the dialog is known by its grey body and white list box at once.
  const dialogShown = async () => (await is(300, 140, GREY)) && (await is(150, 166, WHITE));
  await until('the list-kind dialog is on the canvas', dialogShown, 30000);
  check(await page.evaluate(() => getComputedStyle(document.getElementById('screen')).cursor) === 'none',
        'the system pointer is hidden over the canvas');
  // Other sizes: a school laptop's screen and a small window.
  for (const [w, h, want] of [[1366, 768, [1024, 768]], [800, 500, [664, 498]]]) {
    await page.setViewportSize({ width: w, height: h });
    await page.waitForTimeout(200);
    const b = await page.locator('#screen').boundingBox();
    check(b.width === want[0] && b.height === want[1], `at ${w} x ${h} the picture is ${want[0]} x ${want[1]} (${b.width} x ${b.height})`);
    if (screenshot) await page.screenshot({ path: screenshot.replace(/\.png$/, `-${w}x${h}.png`) });
  }
  await page.setViewportSize({ width: 1400, height: 1000 });
  await page.waitForTimeout(200);

  await click(280, 197);  // "Aceptar": Sencilla, Sencillo
  await until('the dialog closed', async () => !(await dialogShown()));
  await click(72, 417);   // A, then its place
  await page.waitForTimeout(300);
  await click(300, 200);
  await until('node A at (300, 200)', () => is(305, 226, WHITE));
  await click(122, 417);  // B
  await page.waitForTimeout(300);
  await click(400, 250);
  await until('node B at (400, 250)', () => is(405, 276, WHITE));
  await until('the light blue link from A to B', () => near(366, 245, LIGHTBLUE));
  if (screenshot) await page.screenshot({ path: screenshot });

  await click(72, 417);   // A out: the head, no walk
  await until('A taken out', async () => !(await is(305, 226, WHITE)));
  await click(122, 417);  // B out
  await until('the list is empty again', async () => !(await is(405, 276, WHITE)));
  await page.waitForTimeout(300);
  await page.keyboard.press('Escape');
  await until('ESC on the empty list asks the question', () => is(300, 240, GREY));
  await click(355, 217);  // "CANCELAR"
  await until('the exit screen is shown in text mode, after the fade',
              async () => (await textLit()) > 50 && (await is(320, 470, [0, 0, 0])), 10000);
  await page.keyboard.press('x');
  await page.waitForSelector('body[data-state=ended]', { timeout: 10000 });
  check(await page.locator('#ended').isVisible(), 'the page says the program ended and offers to start again');
  check(errors.length === 0, `no page errors ${errors.join(' | ')}`);
} catch (e) {
  console.log(`FAIL ${e}`);
  failures++;
} finally {
  await browser.close();
  server.close();
}
console.log(`${failures === 0 ? 'browser test passed' : `${failures} checks failed`}`);
process.exit(failures === 0 ? 0 : 1);
