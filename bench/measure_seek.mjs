// Seeks in a long lesson in the page's player (Debian's Chromium) and prints how long each
// took until the picture of the moment was on the canvas, as
//   seek FROM_MS TO_MS WALL_MS KIND
// KIND is "ahead" (the same instance runs on to the moment) or "anew" (a moment before the
// one shown: a fresh instance replays the lesson from its start). Five rounds.
// usage: node bench/measure_seek.mjs PAGE.html LESSON.movie
import { chromium } from '../web/node_modules/playwright-core/index.mjs';
import { execFileSync } from 'node:child_process';
import http from 'node:http';
import path from 'node:path';
import { siteHandler } from '../web/serve.mjs';

const [pageFile, lessonFile] = process.argv.slice(2);
// The page's folder, served as a server would (the program's script beside the page).
const server = http.createServer(siteHandler(path.dirname(path.resolve(pageFile))));
await new Promise((ok) => server.listen(0, '127.0.0.1', ok));
const browser = await chromium.launch({
  executablePath: process.env.CHROMIUM || execFileSync('which', ['chromium']).toString().trim(),
  args: ['--disable-gpu', '--no-first-run', '--autoplay-policy=no-user-gesture-required'],
});
const seekTo = (page, ms) => page.evaluate((ms) => new Promise((done) => {
  const canvas = document.getElementById('screen'), t = document.getElementById('p-time');
  const start = performance.now();
  const watch = new MutationObserver(() => { watch.disconnect(); done(performance.now() - start); });
  watch.observe(canvas, { attributes: true, attributeFilter: ['data-reads'] });
  t.value = ms;
  t.dispatchEvent(new Event('input'));
}), ms);
try {
  const page = await browser.newPage({ viewport: { width: 1366, height: 768 } });
  await page.goto(`http://127.0.0.1:${server.address().port}/${path.basename(pageFile)}`);
  await page.waitForSelector('body[data-state=ready]', { timeout: 30000 });
  await page.locator('#lesson-file').setInputFiles(lessonFile);
  await page.waitForSelector('body[data-state=lesson]');
  await page.keyboard.press(' ');  // paused
  const end = Number(await page.getAttribute('#p-time', 'max'));
  let from = Number(await page.evaluate(() => document.body.dataset.lessonMoment));
  for (let round = 0; round < 5; round++) {
    for (const to of [end - 1000, Math.round(end / 2), end - 2000, end - 3000, 5000]) {
      const kind = to < from ? 'anew' : 'ahead';
      // Between seeks the page has a moment to make the next instance ready, as it has
      // between a teacher's drags.
      await page.waitForTimeout(400);
      const ms = await seekTo(page, to);
      console.log(`seek ${from} ${to} ${ms.toFixed(1)} ${kind}`);
      from = to;
    }
  }
} finally {
  await browser.close();
  server.close();
}
