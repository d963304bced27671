// The page's input to the program: mouse, pen and touch on the picture, the keyboard and
// the keys on the screen. The program takes it only when it runs live (live()); while a
// lesson plays, the keyboard is the player's (lessonOpen(), playerKey(event) says whether
// it took the key). F11 and Alt+Enter toggle the full screen in every state.
export function createInput({ canvas, keys, showKeys, words, instances, live, lessonOpen,
                              playerKey, toggleFullscreen }) {
  keys.querySelector('#key-esc').textContent = words.esc;
  keys.querySelector('#key-enter').textContent = words.enter;
  keys.querySelector('#key-left').title = words.left;
  keys.querySelector('#key-right').title = words.right;
  keys.classList.toggle('hidden', !showKeys);
  const wake = instances.wake;

  // Mouse, pen and touch alike, through pointer events: a tap is a click where it lands, a
  // touch moved is the mouse moved with its button down. Nothing over the picture scrolls,
  // zooms or opens a menu.
  // A finger's tap just beside a button counts as on it (the program knows where they are);
  // a mouse or a pen is taken exactly where it points.
  function pointer(e) {
    const program = instances.current();
    const r = canvas.getBoundingClientRect();
    const fx = (e.clientX - r.left) * 640 / r.width, fy = (e.clientY - r.top) * 480 / r.height;
    if (e.pointerType === 'touch')
      program._web_touch(Math.min(Math.max(fx, 0), 639.5), Math.min(Math.max(fy, 0), 479.5), r.width / 640);
    else
      program._web_pointer(Math.floor(fx), Math.floor(fy));
    wake();
  }
  const buttonOf = { 0: 0, 2: 1, 1: 2 };  // left, right, middle
  canvas.addEventListener('pointermove', (e) => { if (live()) pointer(e); });
  canvas.addEventListener('pointerdown', (e) => {
    e.preventDefault();
    if (!live() || !(e.button in buttonOf)) return;
    canvas.setPointerCapture(e.pointerId);  // its release comes here, wherever it is
    pointer(e);
    instances.current()._web_button(buttonOf[e.button], 1);
    wake();
  });
  function release(e) {
    if (live() && e.button in buttonOf) {
      instances.current()._web_button(buttonOf[e.button], 0);
      wake();
    }
  }
  canvas.addEventListener('pointerup', release);
  canvas.addEventListener('pointercancel', (e) => release({ button: 0 }));
  for (const type of ['contextmenu', 'touchstart', 'touchmove', 'gesturestart', 'dblclick'])
    canvas.addEventListener(type, (e) => e.preventDefault(), { passive: false });

  // Named keys (Escape, the arrows, ...) go to the program's key table, characters as text.
  function namedKey(name) {
    const program = instances.current();
    program.stringToUTF8(name, program._web_key_buffer(), 32);
    const taken = program._web_named_key();
    if (taken) wake();
    return taken;
  }
  window.addEventListener('keydown', (e) => {
    if (e.key === 'F11' || (e.altKey && e.key === 'Enter')) {
      toggleFullscreen();
      e.preventDefault();
      return;
    }
    if (e.ctrlKey || e.metaKey || e.altKey) return;
    if (lessonOpen()) {
      if (playerKey(e)) e.preventDefault();
      return;
    }
    if (!live()) return;
    if (namedKey(e.key)) {
      e.preventDefault();
    } else if ([...e.key].length === 1) {
      instances.current()._web_text(e.key.codePointAt(0));
      wake();
      e.preventDefault();
    }
  });
  // The keys on the screen send exactly what the keyboard's keys would.
  for (const key of keys.querySelectorAll('button')) {
    key.addEventListener('pointerdown', (e) => e.preventDefault());  // keeps the focus away
    key.addEventListener('click', () => { if (live()) namedKey(key.dataset.key); });
  }
}
