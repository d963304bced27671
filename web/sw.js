// Keeps the page working without a network, and quick on a slow one: every file of the site
// is served from the cache at once, and the network is asked for it in the background, so
// that an updated build is what the next start shows (stale-while-revalidate). The site is
// a few static files whose query (?lang=en, ?teclas=1) changes nothing the server sends, so
// each is kept once, under its URL without the query; the folder itself is its index.html.
// A new version has a new cache name, so a changed sw.js installs with every file fetched
// afresh, takes over, and removes the older version's cache.
// The lesson shelf (lessons/index.json) and the lessons it names are kept too, at install
// and whenever a newer index comes, so that the shelf is there offline after one visit.
const CACHE = 'trivanta-@PROJECT_VERSION@';
const FILES = ['index.html', 'trivanta.js', 'manifest.webmanifest', 'icon-192.png',
  'icon-512.png', 'icon-maskable-512.png', 'favicon.png'];
const LESSONS = new URL('lessons/', self.registration.scope).href;
const INDEX = new URL('index.json', LESSONS).href;
// The index is written by people: only as much of it is kept as the page reads
// (page/shelf_index.js: 256 KiB, the first 500 entries), each lesson at most what the
// program takes (16 MiB), and no more than 64 MiB of new lessons at a time, so that a wrong
// index cannot fill a tablet's storage.
const INDEX_BYTES = 256 * 1024;
const INDEX_ENTRIES = 500;
const LESSON_BYTES = 16 * 1024 * 1024;
const SHELF_BYTES = 64 * 1024 * 1024;

// The URL a request's file is kept under.
function keyOf(url) {
  const key = new URL(url);
  key.search = '';
  key.hash = '';
  if (key.href === self.registration.scope) return new URL('index.html', key).href;
  return key.href;
}

self.addEventListener('install', (event) => {
  // 'reload': the files themselves, not what the browser's HTTP cache kept of them.
  const requests = FILES.map((f) => new Request(f, { cache: 'reload' }));
  event.waitUntil((async () => {
    const cache = await caches.open(CACHE);
    await cache.addAll(requests);
    // The shelf is the site's own too, but a site may have none: without it the page still
    // works offline.
    const { response, good } = await fetchFresh(INDEX).catch(() => ({ good: false }));
    if (good) {
      await cache.put(INDEX, response.clone());
      await keepLessons(response).catch(() => {});
    }
    await self.skipWaiting();
  })());
});

// The lesson a file name of the index names, by the page's rule for names: a plain file
// name in lessons/, nothing that could lead elsewhere (a server may read an escaped "/" as
// one); else null.
function lessonKey(file) {
  const plain = typeof file === 'string' && /^[^/\\]+$/.test(file) && !file.includes('..') &&
    !file.startsWith('.') && file.length <= 200;
  return plain ? new URL(encodeURIComponent(file), LESSONS).href : null;
}

// Keeps the lessons an index names that are not kept yet, within the bounds above.
async function keepLessons(index) {
  const body = await index.blob();
  if (body.size > INDEX_BYTES) return;
  const entries = JSON.parse(await body.text()).lessons;
  if (!Array.isArray(entries)) return;
  const cache = await caches.open(CACHE);
  let kept = 0;
  for (const entry of entries.slice(0, INDEX_ENTRIES)) {
    const key = lessonKey(entry && entry.file);
    if (!key || await cache.match(key)) continue;
    const { response, good } = await fetchFresh(key).catch(() => ({ good: false }));
    if (!good) continue;
    const size = (await response.clone().blob()).size;
    if (size > LESSON_BYTES) continue;
    if (kept + size > SHELF_BYTES) return;
    kept += size;
    await cache.put(key, response);
  }
}

self.addEventListener('activate', (event) => {
  event.waitUntil((async () => {
    // Older versions' caches go; other programs' caches on the same server stay.
    for (const name of await caches.keys())
      if (name.startsWith('trivanta-') && name !== CACHE) await caches.delete(name);
    // Entries kept under another URL than their file's (with a query) are never served.
    const cache = await caches.open(CACHE);
    for (const request of await cache.keys())
      if (keyOf(request.url) !== request.url) await cache.delete(request);
    await self.clients.claim();
  })());
});

// Asks the server for a file; 'no-cache' revalidates with the server rather than taking a
// copy the HTTP cache still thinks fresh. Only a good answer of this site is kept.
async function fetchFresh(key) {
  const response = await fetch(key, { cache: 'no-cache' });
  return { response, good: response.ok && response.type === 'basic' };
}

// The page and the program are one build: the page calls the program's functions by name.
// They are renewed together or not at all, so that a network lost between the two never
// leaves a new page with an old program (or the reverse) for the next start offline.
const PAIR = ['index.html', 'trivanta.js'].map((f) => new URL(f, self.registration.scope).href);
let pairRefresh = null;  // the renewal in flight, shared by both files' requests

async function refreshPair() {
  const answers = await Promise.allSettled(PAIR.map(fetchFresh));
  if (answers.every((a) => a.status === 'fulfilled' && a.value.good)) {
    const cache = await caches.open(CACHE);
    await Promise.all(PAIR.map((key, i) => cache.put(key, answers[i].value.response.clone())));
  }
  return answers;
}

// Asks the server for the file and keeps a good answer; what is left to do after the
// answer (the lessons of a newer shelf) goes to later().
async function refresh(key, later) {
  const inPair = PAIR.indexOf(key);
  if (inPair >= 0) {
    pairRefresh ??= refreshPair().finally(() => { pairRefresh = null; });
    const answer = (await pairRefresh)[inPair];
    if (answer.status === 'rejected') throw answer.reason;
    return answer.value.response.clone();
  }
  const { response, good } = await fetchFresh(key);
  if (good) {
    await (await caches.open(CACHE)).put(key, response.clone());
    // A newer shelf may name lessons not kept yet.
    if (key === INDEX) later(keepLessons(response.clone()).catch(() => {}));
  }
  return response;
}

self.addEventListener('fetch', (event) => {
  const request = event.request;
  if (request.method !== 'GET' || new URL(request.url).origin !== self.location.origin) return;
  const key = keyOf(request.url);
  const later = (work) => event.waitUntil(work);
  event.respondWith((async () => {
    const kept = await caches.match(key, { cacheName: CACHE });
    if (kept) {
      event.waitUntil(refresh(key, later).catch(() => {}));
      return kept;
    }
    try {
      return await refresh(key, later);
    } catch (e) {
      // Offline and never fetched: a page of the site opens the program.
      const page = request.mode === 'navigate' && await caches.match(keyOf(self.registration.scope),
        { cacheName: CACHE });
      return page || Response.error();
    }
  })());
});
