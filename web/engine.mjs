// The browser engine a test runs in, chosen by ENGINE (chromium, firefox or webkit; chromium
// when unset), behind one page API: the part of playwright-core's Page the tests use. Chromium
// is playwright-core itself; Firefox ESR is driven by puppeteer-core over WebDriver BiDi;
// WebKitGTK by its WebDriver (WebKitWebDriver, classic WebDriver over HTTP), spoken to here.
// Firefox and WebKit share the DOM side of the API (locators, text, boxes), asked of the page
// with evaluate; each driver gives only going to a page, evaluating, input and the window.
// What an engine cannot emulate (touch outside Chromium) is told by `engine.touch`, so that
// a test says it skipped it rather than passing it unseen.
import { execFileSync, spawn } from 'node:child_process';
import { existsSync, mkdtempSync, writeFileSync } from 'node:fs';
import net from 'node:net';
import os from 'node:os';
import path from 'node:path';

export const engineName = process.env.ENGINE || 'chromium';
// How long one driver command may take: a hung session fails its test instead of hanging it.
const commandTimeout = 120000;

const which = (name) => execFileSync('which', [name]).toString().trim();

export async function launchEngine({ args = [] } = {}) {
  if (engineName === 'chromium') {
    const { chromium } = await import('playwright-core');
    const browser = await chromium.launch({ executablePath: process.env.CHROMIUM || which('chromium'), args });
    browser.touch = true;
    return browser;
  }
  if (engineName === 'firefox') return launchFirefox();
  if (engineName === 'webkit') return launchWebKit();
  throw new Error(`no engine ${engineName} (chromium, firefox or webkit)`);
}

// --- the DOM side, the same in Firefox and WebKit -------------------------------------------

// A page built on a driver's primitives: go(url), run(fn, arg) (fn evaluated in the page with
// one argument, its promise awaited), pointer(actions) (press, move, release at viewport
// points), key(name), resize(w, h), shot(file), initScripts (run on each document), close().
// A file the page hands the person (a link with `download`, clicked) is kept in the page
// instead, as its name and bytes, for waitForEvent('download').
function catchDownloads() {
  window.testDownloads = [];
  const click = HTMLAnchorElement.prototype.click;
  HTMLAnchorElement.prototype.click = function () {
    if (!this.download) return click.call(this);
    const name = this.download;
    fetch(this.href).then((r) => r.arrayBuffer()).then((bytes) => {
      let s = '';
      const u8 = new Uint8Array(bytes);
      for (let i = 0; i < u8.length; i += 0x8000) s += String.fromCharCode(...u8.subarray(i, i + 0x8000));
      window.testDownloads.push({ name, data: btoa(s) });
    });
  };
}

function pageOn(driver) {
  const errorHandlers = [];
  driver.addInitScript(catchDownloads);
  const page = {
    async goto(url) {
      await driver.go(url);
    },
    // The next file the page hands over, as playwright's Download answers about it.
    async waitForEvent(event, { timeout = 60000 } = {}) {
      if (event !== 'download') throw new Error(`${engineName}: no ${event} events here`);
      await page.waitForFunction(() => window.testDownloads?.length > 0, undefined, { timeout });
      const { name, data } = await page.evaluate(() => window.testDownloads.shift());
      const file = path.join(mkdtempSync(path.join(os.tmpdir(), 'download-')), 'file');
      writeFileSync(file, Buffer.from(data, 'base64'));
      return { path: async () => file, suggestedFilename: () => name };
    },
    async evaluate(fn, arg) {
      const value = await driver.run(fn, arg);
      if (driver.drainErrors) for (const e of await driver.drainErrors()) errorHandlers.forEach((h) => h(e));
      return value;
    },
    addInitScript: (fn) => driver.addInitScript(fn),
    on(event, handler) {
      if (event === 'pageerror') errorHandlers.push(handler);
      driver.onError?.((e) => errorHandlers.forEach((h) => h(e)));
    },
    waitForTimeout: (ms) => new Promise((ok) => setTimeout(ok, ms)),
    async waitForFunction(fn, arg, { timeout = 30000 } = {}) {
      const end = Date.now() + timeout;
      for (;;) {
        if (await page.evaluate(fn, arg).catch(() => false)) return;
        if (Date.now() > end) throw new Error(`timed out waiting for ${fn}`);
        await page.waitForTimeout(50);
      }
    },
    waitForSelector: (selector, { timeout = 30000 } = {}) =>
      page.waitForFunction((s) => !!document.querySelector(s), selector, { timeout }),
    locator: (selector) => locator(page, selector, 0),
    click: (selector) => page.locator(selector).click(),
    focus: (selector) => page.evaluate((s) => document.querySelector(s).focus(), selector),
    textContent: (selector) => page.evaluate((s) => document.querySelector(s)?.textContent ?? null, selector),
    mouse: {
      at: [0, 0],
      async move(x, y) {
        page.mouse.at = [x, y];
        await driver.pointer([{ type: 'pointerMove', x, y }]);
      },
      down: () => driver.pointer([{ type: 'pointerMove', x: page.mouse.at[0], y: page.mouse.at[1] }, { type: 'pointerDown' }]),
      up: () => driver.pointer([{ type: 'pointerMove', x: page.mouse.at[0], y: page.mouse.at[1] }, { type: 'pointerUp' }]),
      async click(x, y) {
        page.mouse.at = [x, y];
        await driver.pointer([{ type: 'pointerMove', x, y }, { type: 'pointerDown' }, { type: 'pointerUp' }]);
      },
    },
    keyboard: { press: (key) => driver.key(key) },
    setViewportSize: ({ width, height }) => driver.resize(width, height),
    screenshot: ({ path }) => driver.shot(path),
    close: () => driver.close(),
  };
  return page;
}

// The n-th element a selector finds, as playwright's locators answer about it.
function locator(page, selector, n) {
  const ask = (fn) => page.evaluate(([s, n, f]) => {
    const e = document.querySelectorAll(s)[n];
    return (0, eval)(`(${f})`)(e);
  }, [selector, n, String(fn)]);
  const box = () => ask((e) => {
    if (!e) return null;
    const r = e.getBoundingClientRect();
    return r.width || r.height ? { x: r.x, y: r.y, width: r.width, height: r.height } : null;
  });
  const l = {
    boundingBox: box,
    isVisible: () => ask((e) => !!e && !!(e.offsetWidth || e.offsetHeight || e.getClientRects().length) &&
                               getComputedStyle(e).visibility !== 'hidden'),
    isHidden: async () => !(await l.isVisible()),
    getAttribute: (name) => ask(new Function('e', `return e ? e.getAttribute(${JSON.stringify(name)}) : null;`)),
    innerText: () => ask((e) => e.innerText),
    evaluate: (fn) => ask(fn),
    locator: (inner) => locator(page, `${selector} ${inner}`, n),
    count: () => page.evaluate((s) => document.querySelectorAll(s).length, selector),
    all: async () => Array.from({ length: await l.count() }, (_, i) => locator(page, selector, i)),
    allTextContents: () => page.evaluate((s) => [...document.querySelectorAll(s)].map((e) => e.textContent), selector),
    // A file handed to a file input as a person's choice would be (its change event).
    setInputFiles: ({ name, mimeType, buffer }) => page.evaluate(([s, n, file]) => {
      const bytes = Uint8Array.from(atob(file.data), (c) => c.charCodeAt(0));
      const chosen = new DataTransfer();
      chosen.items.add(new File([bytes], file.name, { type: file.type }));
      const input = document.querySelectorAll(s)[n];
      input.files = chosen.files;
      input.dispatchEvent(new Event('change', { bubbles: true }));
    }, [selector, n, { name, type: mimeType, data: Buffer.from(buffer).toString('base64') }]),
    async click() {
      await page.waitForSelector(selector);
      await ask((e) => e.scrollIntoView({ block: 'nearest', inline: 'nearest' }));
      const b = await box();
      if (!b) throw new Error(`${selector} is not shown`);
      await page.mouse.click(b.x + b.width / 2, b.y + b.height / 2);
    },
  };
  return l;
}

// A browser whose pages are made by `open()`; contexts are plain pages here (each page of
// these engines starts afresh enough for the tests: no touch, no offline).
function browserOf(open, close) {
  const browser = {
    touch: false,
    async newPage({ viewport } = {}) {
      const page = pageOn(await open());
      if (viewport) await page.setViewportSize(viewport);
      return page;
    },
    async newContext(options) {
      const pages = [], initScripts = [];
      return {
        addInitScript: (fn) => initScripts.push(fn),
        newPage: async () => {
          const p = await browser.newPage(options);
          for (const fn of initScripts) await p.addInitScript(fn);
          pages.push(p);
          return p;
        },
        close: async () => { for (const p of pages) await p.close().catch(() => {}); },
      };
    },
    close,
  };
  return browser;
}

// Each command bounded: a driver that stops answering fails the test.
function bounded(promise, what) {
  let timer;
  return Promise.race([promise, new Promise((_, no) => {
    timer = setTimeout(() => no(new Error(`${engineName} hung: ${what} took over ${commandTimeout / 1000} s`)), commandTimeout);
  })]).finally(() => clearTimeout(timer));
}

// --- Firefox ESR through puppeteer-core (WebDriver BiDi) -------------------------------------

// Firefox plays sound only through a sound server: a private one whose only output is a
// null sink (nothing is heard, the audio clock runs), ended with the browser.
async function nullSoundServer() {
  const dir = mkdtempSync(path.join(os.tmpdir(), 'sound-'));
  const socket = path.join(dir, 'native');
  const server = spawn('pulseaudio', ['-n', '--daemonize=no', '--exit-idle-time=-1', '--use-pid-file=no',
    '--load=module-null-sink sink_name=silent', `--load=module-native-protocol-unix socket=${socket} auth-anonymous=1`],
  { stdio: 'ignore', env: { ...process.env, HOME: dir, PULSE_RUNTIME_PATH: dir, XDG_RUNTIME_DIR: dir } });
  for (let i = 0; i < 100 && !existsSync(socket); i++) await new Promise((ok) => setTimeout(ok, 50));
  if (!existsSync(socket)) throw new Error('firefox: the null sound server did not start');
  return { address: `unix:${socket}`, stop: () => server.kill() };
}

async function launchFirefox() {
  const puppeteer = (await import('puppeteer-core')).default;
  const sound = process.env.PULSE_SERVER ? null : await nullSoundServer();
  const firefox = await puppeteer.launch({
    browser: 'firefox',
    executablePath: process.env.FIREFOX || which('firefox-esr'),
    headless: true,
    env: { ...process.env, ...(sound && { PULSE_SERVER: sound.address }) },
    protocolTimeout: commandTimeout,
    // Sound may start without a gesture, as Chromium's flag lets it.
    extraPrefsFirefox: { 'media.autoplay.default': 0, 'media.autoplay.blocking_policy': 0 },
  });
  const open = async () => {
    const p = await firefox.newPage();
    return {
      go: (url) => bounded(p.goto(url), `going to ${url}`),
      run: (fn, arg) => bounded(p.evaluate(fn, arg), 'evaluating'),
      addInitScript: (fn) => p.evaluateOnNewDocument(fn),
      onError: (handler) => { if (!p.errorsWatched) { p.errorsWatched = true; p.on('pageerror', (e) => handler(String(e))); } },
      async pointer(actions) {
        for (const a of actions) {
          if (a.type === 'pointerMove') await p.mouse.move(a.x, a.y);
          else if (a.type === 'pointerDown') await p.mouse.down();
          else await p.mouse.up();
        }
      },
      key: (key) => p.keyboard.press(key),
      resize: (width, height) => p.setViewport({ width, height }),
      shot: (path) => p.screenshot({ path }),
      close: () => p.close(),
    };
  };
  return browserOf(open, async () => {
    await firefox.close();
    sound?.stop();
  });
}

// --- WebKitGTK through WebKitWebDriver (classic WebDriver over HTTP) --------------------------

const freePort = () => new Promise((ok) => {
  const s = net.createServer().listen(0, '127.0.0.1', () => { const { port } = s.address(); s.close(() => ok(port)); });
});
// WebDriver's codes for the keys the tests press.
const webdriverKeys = { Enter: '\uE007', Escape: '\uE00C', ArrowLeft: '\uE012', ArrowUp: '\uE013', ArrowRight: '\uE014',
                        ArrowDown: '\uE015', Home: '\uE011', End: '\uE010', Tab: '\uE004', Backspace: '\uE003' };

async function launchWebKit() {
  const port = await freePort();
  const driver = spawn(process.env.WEBKIT_DRIVER || which('WebKitWebDriver'), [`--port=${port}`], { stdio: 'ignore' });
  const base = `http://127.0.0.1:${port}`;
  const call = async (method, path, body) => {
    const r = await bounded(fetch(base + path, {
      method, headers: { 'Content-Type': 'application/json' }, body: body && JSON.stringify(body),
    }), `${method} ${path}`);
    const answer = await r.json();
    if (answer.value?.error) throw new Error(`${engineName}: ${answer.value.error}: ${answer.value.message}`);
    return answer.value;
  };
  for (let i = 0; ; i++) {
    try { await fetch(`${base}/status`); break; } catch (e) { if (i > 100) throw e; }
    await new Promise((ok) => setTimeout(ok, 100));
  }
  const binary = process.env.WEBKIT_BROWSER ||
    execFileSync('sh', ['-c', 'ls /usr/lib/*/webkit2gtk-4.*/MiniBrowser | head -1']).toString().trim();
  const sessions = [];
  const open = async () => {
    const { sessionId } = await call('POST', '/session', {
      capabilities: { alwaysMatch: { 'webkitgtk:browserOptions': { binary, args: ['--automation'] } } },
    });
    sessions.push(sessionId);
    const s = (path) => `/session/${sessionId}${path}`;
    await call('POST', s('/timeouts'), { script: commandTimeout, pageLoad: commandTimeout });
    const initScripts = [];
    // Errors the page threw, collected by a handler put in after each load (WebDriver has no
    // scripts that run before the page's own: the init scripts run just after the load, before
    // the test does anything on the page).
    const catchErrors = () => {
      window.testErrors ??= [];
      window.addEventListener('error', (e) => window.testErrors.push(String(e.message)));
      window.addEventListener('unhandledrejection', (e) => window.testErrors.push(String(e.reason)));
    };
    const run = async (fn, arg) => {
      const r = await call('POST', s('/execute/async'), {
        script: `const done = arguments[arguments.length - 1];
          Promise.resolve().then(() => (${fn})(arguments[0]))
            .then((v) => done({ value: v === undefined ? null : v }), (e) => done({ error: String(e && e.stack || e) }));`,
        args: [arg === undefined ? null : arg],
      });
      if (r.error) throw new Error(`${engineName}: in the page: ${r.error}`);
      return r.value;
    };
    const keyActions = (value) => [{ type: 'keyDown', value }, { type: 'keyUp', value }];
    return {
      async go(url) {
        await call('POST', s('/url'), { url });
        await run(catchErrors);
        for (const f of initScripts) await run(f);
      },
      run,
      addInitScript: (fn) => initScripts.push(fn),
      drainErrors: () => run(() => (window.testErrors || []).splice(0)).catch(() => []),
      pointer: (actions) => call('POST', s('/actions'), {
        actions: [{ type: 'pointer', id: 'mouse', parameters: { pointerType: 'mouse' },
                    actions: actions.map((a) => (a.type === 'pointerMove'
                      ? { type: 'pointerMove', x: Math.round(a.x), y: Math.round(a.y), origin: 'viewport', duration: 0 }
                      : { type: a.type, button: 0 })) }],
      }),
      key: (key) => call('POST', s('/actions'), {
        actions: [{ type: 'key', id: 'keys', actions: keyActions(webdriverKeys[key] || key) }],
      }),
      // The window's size is set so that its viewport (the window less its frame) is the size asked.
      async resize(width, height) {
        let [w, h] = [width, height];
        for (let i = 0; i < 3; i++) {
          await call('POST', s('/window/rect'), { width: w, height: h });
          const [iw, ih] = await run(() => [innerWidth, innerHeight]);
          if (iw === width && ih === height) return;
          [w, h] = [w + width - iw, h + height - ih];
        }
      },
      async shot(path) {
        writeFileSync(path, Buffer.from(await call('GET', s('/screenshot')), 'base64'));
      },
      async close() {
        sessions.splice(sessions.indexOf(sessionId), 1);
        await call('DELETE', s('')).catch(() => {});
      },
    };
  };
  return browserOf(open, async () => {
    for (const id of [...sessions]) await call('DELETE', `/session/${id}`).catch(() => {});
    driver.kill();
  });
}
