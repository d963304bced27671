// The program's 640 x 480 picture on the page's canvas, as large as fits beside the keys
// and the page's buttons, by the program's rule for it (core, a promise of its rules).
export function createScreen({ canvas, stage, side, panel, caption, core }) {
  // Until the program's rule has arrived the stage is laid out but not shown (the start
  // screen is over it), so that the picture taking its size moves nothing on the screen.
  let rules = null;
  stage.style.visibility = 'hidden';
  const ctx = canvas.getContext('2d');
  // The picture, kept in one ImageData and one small canvas.
  const picture = document.createElement('canvas');
  picture.width = 640;
  picture.height = 480;
  const pictureCtx = picture.getContext('2d');
  const frame = new ImageData(640, 480);

  // The largest 4:3 area that fits beside the keys, in whole device pixels ("sharp
  // bilinear"): the picture is enlarged by the largest whole factor with plain pixel
  // copies into the canvas, and the browser scales that the small rest of the way.
  function fit() {
    if (!rules) return;
    const dpr = window.devicePixelRatio || 1;
    // The keys and the page's buttons stand beside the picture, or below it on a portrait
    // screen, where the stage lays them out in a row.
    const beside = side.getBoundingClientRect();
    const below = getComputedStyle(stage).flexDirection === 'column';
    const line = caption.classList.contains('hidden') ? 0 : caption.offsetHeight + 6;
    // The code panel, when shown, stands between the picture and the keys.
    const code = panel.classList.contains('hidden') ? { width: -12, height: -12 } : panel.getBoundingClientRect();
    const w = Math.floor((window.innerWidth - (below ? 0 : beside.width + code.width + 24)) * dpr);
    const h = Math.floor((window.innerHeight - (below ? beside.height + code.height + 24 : 0) - line) * dpr);
    const { width, factor } = rules.fit(w, h);
    canvas.width = 640 * factor;
    canvas.height = 480 * factor;
    canvas.style.width = width / dpr + 'px';
    canvas.style.height = width * 3 / 4 / dpr + 'px';
    caption.style.width = canvas.style.width;
    show();
  }
  function show() {
    ctx.imageSmoothingEnabled = false;
    ctx.drawImage(picture, 0, 0, canvas.width, canvas.height);
  }
  // Only the rectangle that changed is copied, and put on the canvas at the next animation
  // frame, together with whatever else changed until then; nothing changed, no frame is
  // asked for. The canvas notes after how many of the program's reads the picture was
  // taken, and the machine's moment, so that a test can compare it with the replay of the
  // recording at the same read.
  let dirty = null, dirtyReads = 0, dirtyMs = 0;
  function draw(rgba, x, y, w, h, reads, ms) {
    if (x === 0 && w === 640) {
      frame.data.set(rgba.subarray(y * 640 * 4, (y + h) * 640 * 4), y * 640 * 4);
    } else {
      for (let row = y; row < y + h; row++) {
        const at = (row * 640 + x) * 4;
        frame.data.set(rgba.subarray(at, at + w * 4), at);
      }
    }
    if (!dirty) {
      dirty = { left: x, top: y, right: x + w, bottom: y + h };
      requestAnimationFrame(present);
    } else {
      dirty.left = Math.min(dirty.left, x);
      dirty.top = Math.min(dirty.top, y);
      dirty.right = Math.max(dirty.right, x + w);
      dirty.bottom = Math.max(dirty.bottom, y + h);
    }
    dirtyReads = reads;
    dirtyMs = ms;
  }
  function present() {
    const { left, top, right, bottom } = dirty;
    dirty = null;
    const w = right - left, h = bottom - top;
    pictureCtx.putImageData(frame, 0, 0, left, top, w, h);
    const f = canvas.width / 640;
    ctx.imageSmoothingEnabled = false;
    ctx.drawImage(picture, left, top, w, h, left * f, top * f, w * f, h * f);
    canvas.dataset.reads = dirtyReads;
    canvas.dataset.moment = Math.round(dirtyMs);
  }
  window.addEventListener('resize', fit);
  core.then((r) => {
    rules = r;
    fit();
    stage.style.visibility = '';
  });
  return { fit, show, draw };
}
