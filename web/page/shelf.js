// Lessons to open: the shelf beside the page (lessons/index.json), listed on the start
// screen in the page's language; the one asked for with ?leccion=NAME, opened once the start
// screen is clicked; a file chosen with the open buttons or dropped on the page.
// openLesson(text or file, lang) is the player's; it says whether it took the lesson.
import { plainName, readAtMost, readIndex, indexBytes, indexEntries, lessonBytes } from './shelf_index.js';

function lessonUrl(name) {
  const u = new URL('lessons/' + encodeURIComponent(name), location.href);
  return u.origin === location.origin || location.protocol === 'file:' ? u : null;
}

export function createShelf({ words, lang, asked, openButtons, fileInput, startOpen, startNote,
                              startText, startWords, startSound, openLesson }) {
  // A lesson's text, '' for one larger than any lesson (the player refuses it as it does
  // any other file that is not a lesson). Offline, a lesson not kept on the device cannot be
  // had: the browser's own words for that are not the page's.
  async function fetchLesson(name) {
    const u = plainName(name) && lessonUrl(name);
    if (!u) throw new Error(words.badName);
    const response = await fetch(u, { credentials: 'same-origin' }).catch(() => {
      throw new Error(words.notKept);
    });
    if (!response.ok) throw new Error(words.notFound);
    return (await readAtMost(response, lessonBytes)) ?? '';
  }

  for (const b of openButtons) {
    b.textContent = words.open;
    b.title = words.openTitle;
    b.addEventListener('click', (e) => {
      e.stopPropagation();  // on the start screen: not a click to start the program
      e.currentTarget.blur();
      fileInput.click();
    });
  }
  function openFile(file) {
    if (!file) return;
    openLesson(file, lang);
  }
  fileInput.addEventListener('change', () => {
    openFile(fileInput.files[0]);
    fileInput.value = '';
  });
  document.addEventListener('dragover', (e) => e.preventDefault());
  document.addEventListener('drop', (e) => {
    e.preventDefault();
    openFile(e.dataTransfer.files[0]);
  });

  // What is wrong with the shelf's index, said on the shelf itself.
  function shelfNote(text) {
    const note = document.createElement('div');
    note.className = 'shelf-note';
    note.textContent = text;
    startOpen.before(note);
  }
  let index = [];
  async function list() {
    if (location.protocol !== 'http:' && location.protocol !== 'https:') return;
    try {
      const response = await fetch('lessons/index.json', { credentials: 'same-origin' });
      const read = response.ok ? await readIndex(response) : { lessons: [], entries: 0 };
      index = read.lessons;
      if (read.tooLarge) shelfNote(words.shelfTooLarge(indexBytes / 1024));
      else if (read.entries > indexEntries) shelfNote(words.shelfCut(read.entries, indexEntries));
    } catch {
      index = [];
    }
    const ours = index.filter((l) => !l.lang || l.lang === lang);
    if (ours.length) {
      const title = document.createElement('div');
      title.textContent = words.lessons;
      startOpen.before(title);
    }
    for (const l of ours) {
      const b = document.createElement('button');
      b.textContent = typeof l.title === 'string' ? l.title : l.file;
      b.dataset.lesson = l.file;
      b.addEventListener('click', async (e) => {
        e.stopPropagation();
        startSound();  // the click is the one browsers want before any sound
        try {
          openLesson(await fetchLesson(l.file), l.lang);
        } catch (err) {
          startNote.textContent = err.message;
        }
      });
      startOpen.before(b);
    }
  }
  const listed = list();

  // startWords: the start screen's own words, for when the asked lesson cannot be had.
  let askedText = null;
  if (asked !== null) {
    if (!plainName(asked)) {
      startNote.textContent = words.badName;
    } else {
      startText.textContent = startWords.lesson;
      askedText = fetchLesson(asked).catch((err) => {
        startNote.textContent = err.message;
        startText.textContent = startWords.program;
        return null;
      });
    }
  }
  return {
    hasAsked: () => askedText !== null,
    // The asked lesson, once it is here, opened in the language the shelf gives it.
    async openAsked() {
      const text = await askedText;
      await listed;
      askedText = null;
      if (text !== null) {
        const entry = index.find((l) => l.file === asked);
        openLesson(text, entry && entry.lang);
      }
    },
  };
}
