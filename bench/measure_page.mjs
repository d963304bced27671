// Plays one session of the web page in Debian's Chromium and measures, in each state it
// passes through, the share of the page's main thread that went to tasks (the DevTools
// metric TaskDuration over wall time), three samples each, printed as
//   STATE CPU_PERCENT_MEDIAN CPU_MIN CPU_MAX
// States as in measure_states.sh: intro_walk, intro_fade, dialog, main_screen,
// pointer_moving, message_box, closing_fade, exit_screen. The intro's states are found by
// their time from the start, the rest by the clicks that lead to them.
// usage: node bench/measure_page.mjs PAGE.html
// playwright-core is installed with the web tests (web/node_modules).
import { chromium } from '../web/node_modules/playwright-core/index.mjs';
import { execFileSync } from 'node:child_process';
import http from 'node:http';
import path from 'node:path';
import { siteHandler } from '../web/serve.mjs';

// The page's folder, served as a server would (the program's script beside the page).
const server = http.createServer(siteHandler(path.dirname(process.argv[2])));
await new Promise((ok) => server.listen(0, '127.0.0.1', ok));
const executablePath = process.env.CHROMIUM || execFileSync('which', ['chromium']).toString().trim();
const browser = await chromium.launch({
  executablePath,
  args: ['--disable-gpu', '--disable-background-networking', '--disable-component-update',
         '--disable-sync', '--no-first-run', '--autoplay-policy=no-user-gesture-required'],
});
try {
  const page = await browser.newPage({ viewport: { width: 1366, height: 768 } });
  await page.goto(`http://127.0.0.1:${server.address().port}/${path.basename(process.argv[2])}`);
  await page.waitForSelector('#start:not(.hidden)', { timeout: 30000 });
  const cdp = await page.context().newCDPSession(page);
  await cdp.send('Performance.enable');
  const busy = async () => {
    const { metrics } = await cdp.send('Performance.getMetrics');
    const get = (name) => metrics.find((m) => m.name === name).value;
    return [get('TaskDuration'), get('Timestamp')];
  };
  const measure = async (state, seconds) => {
    const shares = [];
    for (let i = 0; i < 3; i++) {
      const [t0, w0] = await busy();
      await page.waitForTimeout(seconds * 1000);
      const [t1, w1] = await busy();
      shares.push((100 * (t1 - t0)) / (w1 - w0));
    }
    shares.sort((a, b) => a - b);
    console.log(`${state} ${shares[1].toFixed(2)} ${shares[0].toFixed(2)} ${shares[2].toFixed(2)}`);
  };
  const box = await page.locator('#screen').boundingBox();
  const at = (x, y) => [box.x + ((x + 0.5) * box.width) / 640, box.y + ((y + 0.5) * box.height) / 480];
  const click = async (x, y) => {
    await page.mouse.click(...at(x, y));
    await page.waitForTimeout(300);
  };

  await page.click('#start');
  const started = Date.now();
  const since = (ms) => page.waitForTimeout(Math.max(0, ms - (Date.now() - started)));
  await since(1500);
  await measure('intro_walk', 1);      // the walk: 64 steps of 100 ms and a frame
  await since(7900);
  await measure('intro_fade', 0.5);    // then 128 frames of fade
  await since(12000);
  await page.mouse.move(...at(320, 300));
  await measure('dialog', 1);
  await click(280, 197);               // "Aceptar": a plain Sencilla list
  await page.mouse.move(...at(320, 300));
  await page.waitForTimeout(1000);
  await measure('main_screen', 1);
  let moving = true;
  const mover = (async () => {
    while (moving)
      for (let x = 60; x <= 560 && moving; x += 25) {
        await page.mouse.move(...at(x, 417));
        await page.waitForTimeout(20);
      }
  })();
  await page.waitForTimeout(500);
  await measure('pointer_moving', 1);
  moving = false;
  await mover;
  await page.mouse.move(...at(320, 300));
  await page.waitForTimeout(300);
  await page.keyboard.press('Escape'); // the empty list ends its turn: "another list?"
  await page.waitForTimeout(1500);
  await measure('message_box', 1);
  await page.mouse.click(...at(355, 217)); // "CANCELAR": the closing fade
  await page.waitForTimeout(100);
  await measure('closing_fade', 0.5);
  await page.waitForTimeout(1500);
  await measure('exit_screen', 1);
} finally {
  await browser.close();
  server.close();
}
