// The shelf's index (lessons/index.json) and the lessons it names are written by people and
// served beside the page: only so much of them is read, and only names of files in lessons/.
//
// A class's shelf holds tens of lessons, a school's a few hundred, at about 120 bytes an
// entry: 256 KiB and 500 entries are far beyond that, and 500 buttons are made in a few
// milliseconds (the 200,000 of a 9.6 MB index took a minute). The service worker (sw.js)
// keeps the same entries for offline use. A lesson is at most what the program takes.
export const indexBytes = 256 * 1024;
export const indexEntries = 500;
export const lessonBytes = 16 * 1024 * 1024;

// A lesson name from the address or the index: a plain file name in lessons/ beside the
// page, nothing that could lead elsewhere.
export const plainName = (name) => typeof name === 'string' && /^[^/\\]+$/.test(name) &&
  !name.includes('..') && !name.startsWith('.') && name.length <= 200;

// A response's text when its body holds at most `limit` bytes; null, read no further, when
// it holds more.
export async function readAtMost(response, limit) {
  if (!response.body) return '';
  const reader = response.body.getReader();
  const parts = [];
  for (let size = 0; ;) {
    const { done, value } = await reader.read();
    if (done) return new Blob(parts).text();
    size += value.length;
    if (size > limit) {
      reader.cancel().catch(() => {});
      return null;
    }
    parts.push(value);
  }
}

// The index's lessons ({ file, lang, title }, each with a plain file name) from its first
// indexEntries entries, and how many entries it has; tooLarge when it is over indexBytes,
// and then no lessons. An index that is not JSON with a list of lessons lists none.
export async function readIndex(response) {
  const text = await readAtMost(response, indexBytes);
  if (text === null) return { lessons: [], entries: 0, tooLarge: true };
  let entries;
  try {
    entries = JSON.parse(text).lessons;
  } catch {
    entries = null;
  }
  if (!Array.isArray(entries)) return { lessons: [], entries: 0, tooLarge: false };
  const lessons = entries.slice(0, indexEntries).filter((l) => l && plainName(l.file));
  return { lessons, entries: entries.length, tooLarge: false };
}
