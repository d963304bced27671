// The program's instances: each run is a fresh one, so that nothing of the last run is left
// in it, and the next one is made ready while nobody waits for it. One instance is the
// current one (the page's input and the player talk to it); the latest is the running or
// last run's, whose recording the record button saves. hooks are the page's answers to the
// program's calls (web/contract.txt names them): draw, tone, told, lessonHeld, ended.
export function createInstances(hooks) {
  // The program is a script of its own, loaded behind the start screen and compiled while
  // the start notice is read (a script element: it loads from disk as well as served). It is
  // asked for once the start screen has been painted, so that nothing comes before that.
  const loaded = new Promise((ok, failed) => {
    requestAnimationFrame(() => setTimeout(() => {
      const script = document.createElement('script');
      script.src = 'trivanta.js';
      script.onload = ok;
      script.onerror = failed;
      document.head.appendChild(script);
    }));
  });
  let current = null, latest = null, prepared = null;

  // The program sleeps while nothing happens; input wakes it at once. Each instance sleeps
  // on its own: one that was let go (a lesson sought back, played anew) never wakes again.
  function sleepIn(box, ms) {
    if (box.stopped) return new Promise(() => {});
    return new Promise((resolve) => {
      box.timer = setTimeout(done, ms);
      function done() {
        clearTimeout(box.timer);
        box.wakeUp = null;
        if (!box.stopped) resolve();
      }
      box.wakeUp = done;
    });
  }
  function wake() {
    if (current && current.box.wakeUp) current.box.wakeUp();
  }
  function letGo(p) {
    if (!p) return;
    p.box.stopped = true;
    clearTimeout(p.box.timer);
    p.box.wakeUp = null;
  }
  function prepare() {
    const box = { wakeUp: null, timer: 0, stopped: false };
    const mine = (f) => (...args) => (box.stopped ? undefined : f(...args));  // a let-go one is mute
    prepared = loaded.then(() => createTrivanta({
      box,
      print: (t) => console.log(t),
      printErr: (t) => console.warn(t),
      trivantaDraw: mine(hooks.draw),
      trivantaSleep: (ms) => sleepIn(box, ms),
      trivantaTone: mine(hooks.tone),
      trivantaSaid: mine(hooks.told),
      trivantaLessonHeld: mine(hooks.lessonHeld),
      onAbort: mine(() => hooks.lessonHeld('abort')),
      trivantaEnded: mine((code) => {
        current = null;
        hooks.ended(code);
        prepare();
      }),
    }));
    return prepared;
  }
  // One instance that never runs, made once: the program's rules, which the page asks it
  // (core.js). It holds the lesson's controls, which outlive the instances that play it.
  let rules = null;
  const core = () => (rules ||= loaded.then(() => createTrivanta({
    print: (t) => console.log(t),
    printErr: (t) => console.warn(t),
  })));
  function take() {
    const instance = prepared || prepare();
    prepared = null;
    return instance;
  }
  return {
    core,
    prepare,
    take,
    wake,
    current: () => current,
    latest: () => latest,
    // p becomes the current instance and the latest run.
    begin(p) {
      current = p;
      latest = p;
    },
    // The current instance is let go: it never runs on.
    letGoCurrent() {
      letGo(current);
      current = null;
    },
    // An instance taken but not run waits for the next run.
    putBack(p) {
      prepared = Promise.resolve(p);
    },
  };
}
