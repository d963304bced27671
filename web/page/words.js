// The page's language and its own words in each.
export const spoken = ['es', 'en'];

// A choice the browser keeps between visits (null when none is kept, or the browser keeps
// nothing for the page).
function remembered(name) {
  try { return localStorage.getItem(name); } catch { return null; }
}
function remember(name, value) {
  try { localStorage.setItem(name, value); } catch {}
}

// The language: ?lang=, else the one last chosen with the page's switch, else Spanish; the
// browser's own language settings do not change it.
export function chooseLanguage(params) {
  return [params.get('lang'), remembered('trivanta-lang')].find((l) => spoken.includes(l)) || 'es';
}

// The switch on the start screen: the choice is kept and the page opened again in it.
export function wireLanguageSwitch(buttons, params, lang) {
  for (const button of buttons) {
    button.classList.toggle('chosen', button.dataset.lang === lang);
    button.setAttribute('aria-pressed', String(button.dataset.lang === lang));
    button.addEventListener('click', (e) => {
      e.stopPropagation();  // choosing a language does not start the program
      remember('trivanta-lang', button.dataset.lang);
      params.delete('lang');
      const query = params.toString();
      location.replace(location.pathname + (query ? '?' + query : ''));
    });
  }
}

// The captions: ?subtitulos=1 or 0, else as the page's button last left them, else off.
export function chooseCaptions(params) {
  const asked = params.has('subtitulos') ? params.get('subtitulos') : remembered('trivanta-subtitulos');
  return asked !== null && asked !== '0';
}
export const rememberCaptions = (on) => remember('trivanta-subtitulos', on ? '1' : '0');

export const pageWords = {
  es: { start: 'Haz clic para empezar', startTouch: 'Toca para empezar', ended: 'El programa terminó.',
        again: 'Empezar otra vez', full: 'Pantalla completa', fullTitle: 'Pantalla completa (F11)',
        esc: 'ESC', enter: 'Intro', left: 'Flecha izquierda', right: 'Flecha derecha',
        record: 'Guardar lección', recordTitle: 'Descarga lo que se hizo como una lección, para verla otra vez',
        failed: 'No se pudo cargar el programa. Vuelve a abrir la página.',
        savedLesson: 'leccion', captions: 'Subtítulos', code: 'Código',
        codeTitle: 'Muestra el código que el programa lleva a cabo, con su línea iluminada',
        captionsTitle: 'Escribe bajo el dibujo lo que pasa',
        empty: 'vacía', inAfter: (l, a) => `${l} entra después de ${a}`,
        inBefore: (l, b) => `${l} entra antes de ${b}`, inAlone: (l) => `${l} entra en la lista vacía`,
        out: (l) => `${l} sale de la lista`, figureAt: (l) => `La figura está en ${l}`,
        open: 'Abrir lección', openTitle: 'Abre una lección grabada (también se puede soltar aquí)',
        lessons: 'Lecciones', startLesson: 'Haz clic para ver la lección', startLessonTouch: 'Toca para ver la lección',
        play: 'Reproducir (espacio)', pause: 'Pausa (espacio)', step: 'Un paso: hasta lo siguiente que hizo el niño (→)',
        toStart: 'Al principio (Inicio)', speed: 'Velocidad', timeline: 'Momento de la lección',
        takeOver: 'Sigue tú', takeOverTitle: 'Desde este momento el programa es tuyo',
        badName: 'Ese nombre de lección no vale: solo un nombre de archivo, sin / ni ..',
        notFound: 'No se pudo cargar la lección', notLesson: 'Ese archivo no es una lección grabada',
        leftPath: 'La lección no sigue igual en esta versión del programa',
        video: 'Guardar como vídeo', videoStop: 'Terminar el vídeo',
        videoTitle: 'Graba la imagen y el sonido de la lección en un vídeo WebM',
        videoFile: 'trivanta-leccion', noVideo: 'Este navegador no puede grabar vídeo',
        notKept: 'Esta lección no está guardada en este aparato y ahora no hay conexión para traerla',
        shelfTooLarge: (kb) => `La lista de lecciones (lessons/index.json) pasa de ${kb} KB: es demasiado grande y no se muestra`,
        shelfCut: (n, max) => `La lista de lecciones tiene ${n}: solo se muestran las ${max} primeras` },
  en: { start: 'Click to start', startTouch: 'Tap to start', ended: 'The program has ended.',
        again: 'Start again', full: 'Full screen', fullTitle: 'Full screen (F11)',
        esc: 'ESC', enter: 'Enter', left: 'Left arrow', right: 'Right arrow',
        record: 'Save lesson', recordTitle: 'Downloads what was done as a lesson, to watch it again',
        failed: 'The program could not be loaded. Open the page again.',
        savedLesson: 'lesson', captions: 'Captions', code: 'Code',
        codeTitle: 'Shows the code the program carries out, its line lit',
        captionsTitle: 'Writes under the picture what happens',
        empty: 'empty', inAfter: (l, a) => `${l} goes in after ${a}`,
        inBefore: (l, b) => `${l} goes in before ${b}`, inAlone: (l) => `${l} goes into the empty list`,
        out: (l) => `${l} comes out of the list`, figureAt: (l) => `The figure is at ${l}`,
        open: 'Open lesson', openTitle: 'Open a recorded lesson (or drop one here)',
        lessons: 'Lessons', startLesson: 'Click to watch the lesson', startLessonTouch: 'Tap to watch the lesson',
        play: 'Play (space)', pause: 'Pause (space)', step: 'One step: to what the child did next (→)',
        toStart: 'Back to the start (Home)', speed: 'Speed', timeline: 'Moment of the lesson',
        takeOver: 'Your turn', takeOverTitle: 'From this moment on the program is yours',
        badName: 'That lesson name is refused: a plain file name only, without / or ..',
        notFound: 'The lesson could not be loaded', notLesson: 'That file is not a recorded lesson',
        leftPath: 'The lesson does not go on the same way in this version of the program',
        video: 'Save as video', videoStop: 'Finish the video',
        videoTitle: 'Records the lesson\'s picture and sound as a WebM video',
        videoFile: 'trivanta-lesson', noVideo: 'This browser cannot record video',
        notKept: 'This lesson is not kept on this device, and there is no connection now to fetch it',
        shelfTooLarge: (kb) => `The list of lessons (lessons/index.json) is over ${kb} KB: it is too large and is not shown`,
        shelfCut: (n, max) => `The list of lessons has ${n}: only the first ${max} are shown` },
};
