// The whole browser's CPU while the page waits: headless Chromium (as the web tests drive
// it) with the page in each waiting state, against the same browser with an empty page.
// The CPU time of all of the browser's processes (every one below the one it started:
// renderer, GPU, audio, network, ...) is summed over a fixed span, from /proc. Prints
//   STATE CPU_PERCENT_OF_A_CORE OVER_EMPTY_PAGE
// for empty_page, start_screen, dialog_first_span, dialog, main_screen, message_box and
// exit_screen.
// usage: node bench/measure_browser.mjs PAGE.html [SPAN_SECONDS]
// playwright-core is installed with the web tests (web/node_modules).
import { chromium } from '../web/node_modules/playwright-core/index.mjs';
import { execFileSync } from 'node:child_process';
import { readFileSync, readdirSync } from 'node:fs';
import http from 'node:http';
import path from 'node:path';
import { siteHandler } from '../web/serve.mjs';

const span = Number(process.argv[3] || 10);
const empty = '<!doctype html><html><head><meta charset="utf-8"><title>empty</title></head><body></body></html>';
// The page's folder, served as a server would, and an empty page beside it.
const site = siteHandler(path.dirname(process.argv[2]));
const server = http.createServer((req, res) => {
  if (!req.url.startsWith('/empty')) return site(req, res);
  res.writeHead(200, { 'Content-Type': 'text/html; charset=utf-8' });
  res.end(empty);
});
await new Promise((ok) => server.listen(0, '127.0.0.1', ok));
const url = `http://127.0.0.1:${server.address().port}`;
const executablePath = process.env.CHROMIUM || execFileSync('which', ['chromium']).toString().trim();
const ticksPerSecond = Number(execFileSync('getconf', ['CLK_TCK']).toString());

// User and system time of every process below this one (the browser's), in seconds.
function browserSeconds() {
  const children = new Map();
  const ticks = new Map();
  for (const name of readdirSync('/proc')) {
    if (!/^\d+$/.test(name)) continue;
    let stat;
    try {
      stat = readFileSync(`/proc/${name}/stat`, 'utf8');
    } catch {
      continue;  // ended meanwhile
    }
    const f = stat.slice(stat.lastIndexOf(')') + 2).split(' ');
    const pid = Number(name), ppid = Number(f[1]);
    ticks.set(pid, Number(f[11]) + Number(f[12]) + Number(f[13]) + Number(f[14]));
    if (!children.has(ppid)) children.set(ppid, []);
    children.get(ppid).push(pid);
  }
  let sum = 0;
  const walk = (pid) => {
    for (const c of children.get(pid) || []) {
      sum += ticks.get(c) || 0;
      walk(c);
    }
  };
  walk(process.pid);
  return sum / ticksPerSecond;
}

async function launch() {
  const browser = await chromium.launch({
    executablePath,
    args: ['--disable-gpu', '--disable-background-networking', '--disable-component-update',
           '--disable-sync', '--no-first-run', '--autoplay-policy=no-user-gesture-required'],
  });
  const page = await browser.newPage({ viewport: { width: 1366, height: 768 } });
  return { browser, page };
}
async function share(page) {
  const t0 = browserSeconds(), w0 = Date.now();
  await page.waitForTimeout(span * 1000);
  return (100 * (browserSeconds() - t0)) / ((Date.now() - w0) / 1000);
}

const results = [];
{
  const { browser, page } = await launch();
  await page.goto(`${url}/empty`);
  await page.waitForTimeout(2000);
  results.push(['empty_page', await share(page)]);
  await browser.close();
}
const { browser, page } = await launch();
try {
  await page.goto(`${url}/${path.basename(process.argv[2])}`);
  await page.waitForSelector('#start:not(.hidden)', { timeout: 30000 });
  await page.waitForTimeout(1000);
  results.push(['start_screen', await share(page)]);
  const box = await page.locator('#screen').boundingBox();
  const at = (x, y) => [box.x + ((x + 0.5) * box.width) / 640, box.y + ((y + 0.5) * box.height) / 480];
  // A picture pixel as the canvas shows it.
  const pixel = (x, y) => page.evaluate(([x, y]) => {
    const canvas = document.getElementById('screen');
    const f = canvas.width / 640;
    return Array.from(canvas.getContext('2d').getImageData(x * f, y * f, 1, 1).data.slice(0, 3)).join();
  }, [x, y]);
  await page.click('#start');
  // The intro and its fade, until the dialog is on the canvas (its grey body and white list
  // box), then the second of silence after which the page lets the audio device rest.
  const end = Date.now() + 30000;
  while (Date.now() < end && !((await pixel(300, 140)) === '170,170,170' && (await pixel(150, 166)) === '255,255,255'))
    await page.waitForTimeout(100);
  await page.mouse.move(...at(320, 300));
  await page.waitForTimeout(1500);
  // The first span after the intro still holds work the browser does once (it is given
  // apart); the waiting state is the span after it.
  results.push(['dialog_first_span', await share(page)]);
  results.push(['dialog', await share(page)]);
  await page.mouse.click(...at(280, 197));  // "Aceptar": a plain Sencilla list
  await page.mouse.move(...at(320, 300));
  await page.waitForTimeout(1500);
  results.push(['main_screen', await share(page)]);
  await page.keyboard.press('Escape');  // the empty list ends its turn: "another list?"
  await page.waitForTimeout(1500);
  results.push(['message_box', await share(page)]);
  await page.mouse.click(...at(355, 217));  // "CANCELAR": the closing fade, then the end
  await page.waitForTimeout(4000);
  results.push(['exit_screen', await share(page)]);
} finally {
  await browser.close();
  server.close();
}
const base = results[0][1];
for (const [state, cpu] of results) console.log(`${state} ${cpu.toFixed(2)} ${(cpu - base).toFixed(2)}`);
