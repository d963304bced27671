// The lesson player: a recorded session (the record button's movie) played by the program
// itself on the harness's virtual clock, held back to the moment the page shows. The
// program's rules (core.js) read the lesson and turn each control into the wish (the
// moment, the speed, whether it plays), which the page hands to the instance that plays
// it. Seeking forward lets the same instance run ahead; when it cannot show the wish (the
// moment is behind it, or it left the lesson's path) a fresh instance plays the lesson from
// the start, run ahead to the moment without sound or pictures on the way.

// box: the player's controls; startNote: the start screen's note; core: a promise of the
// program's rules; code: the code panel, whose lines are steps too; onOpen(): the start and end screens are put away; onTakeOver(): the
// program runs live from here.
export function createPlayer({ box, startNote, words, lang, spoken, core, instances, sound, screen,
                               narration, video, code, onOpen, onTakeOver }) {
  const player = { lesson: null, starting: false, dragging: false, ticking: false };
  let rules = null;
  const playButton = box.querySelector('#p-play');
  const timeline = box.querySelector('#p-time');
  const clockText = box.querySelector('#p-clock');
  const note = box.querySelector('#p-note');
  const takeButton = box.querySelector('#p-take');
  const speedButtons = [];
  const labelled = (id, text) => {
    const b = box.querySelector('#' + id);
    b.title = text;
    b.setAttribute('aria-label', text);
  };
  labelled('p-start', words.toStart);
  labelled('p-step', words.step);
  timeline.setAttribute('aria-label', words.timeline);
  box.setAttribute('aria-label', words.lessons);
  takeButton.textContent = words.takeOver;
  takeButton.title = words.takeOverTitle;

  function showControls() {
    const t = rules.moment();
    playButton.classList.toggle('playing', rules.playing());
    labelled('p-play', rules.playing() ? words.pause : words.play);
    for (const b of speedButtons) b.setAttribute('aria-pressed', Number(b.dataset.speed) === rules.speed());
    if (!player.dragging) timeline.value = t;
    clockText.textContent = rules.clock();
    document.body.dataset.lessonMoment = Math.round(t);
    document.body.dataset.lessonPlaying = rules.playing();
  }
  // While the lesson plays, the controls follow it once an animation frame (at its end it
  // pauses); paused, the page asks for no frames.
  function tick() {
    player.ticking = false;
    if (!player.lesson) return;
    if (rules.playing()) {
      rules.follow();
      if (!rules.playing()) handOver();
    }
    showControls();
    if (rules.playing()) {
      player.ticking = true;
      requestAnimationFrame(tick);
    }
  }
  // The controls' wish, to the instance that plays the lesson.
  function handOver() {
    const program = instances.current();
    if (program && !player.starting) {
      program._web_play_control(rules.moment(), rules.speed(), rules.playing() ? 1 : 0);
      instances.wake();
    }
    if (!rules.playing()) sound.silence();
    showControls();
    if (rules.playing() && !player.ticking) {
      player.ticking = true;
      requestAnimationFrame(tick);
    }
  }
  // A fresh instance plays the lesson from its start, run ahead to the wished moment.
  function playAnew() {
    instances.letGoCurrent();
    player.starting = true;
    sound.silence();
    instances.take().then((p) => {
      player.starting = false;
      if (!player.lesson) {  // the lesson was closed meanwhile: the instance waits for the next run
        instances.putBack(p);
        return;
      }
      instances.begin(p);
      narration.reset();
      code.reset();
      p.FS.writeFile('/lesson.movie', player.lesson.bytes);
      p._web_play_control(rules.moment(), rules.speed(), rules.playing() ? 1 : 0);
      p.callMain(['--lang', player.lesson.lang, '--play', '/lesson.movie']);
      instances.prepare();  // the next seek back finds one ready
    });
  }
  // A control of the person's: the program's rule for it, its wish handed over, and a
  // fresh instance when the playing one cannot show it.
  function control(rule) {
    if (!player.lesson) return;
    rule();
    if (rules.playing()) code.resume();
    handOver();
    const program = instances.current();
    if (!player.starting && (!program || program._web_play_needs_restart())) {
      note.textContent = '';
      playAnew();
    }
  }
  // The program's word that the lesson stopped: at its end (no error) its last picture
  // stays; otherwise the recording left the path this version of the program takes, and
  // the lesson pauses there.
  function lessonHeld(error) {
    if (!error || !player.lesson) return;
    note.textContent = words.leftPath;
    rules.pause();
    handOver();
  }
  const toEnd = () => rules.seek(rules.end());
  // A step forward: to the code's next lit line while the code is shown and has one waiting,
  // else to what the child did next.
  const step = () => code.step() || rules.step();
  // The keyboard while a lesson is open; true when the key was the player's. A focused
  // button takes Space and Enter itself: they press it. On the timeline the arrows go to
  // the child's next and previous input too, not a few ms.
  function playerKey(e) {
    if ((e.key === ' ' || e.key === 'Enter') && e.target instanceof HTMLButtonElement) return false;
    const keys = { ' ': rules.togglePlay, ArrowRight: step, ArrowLeft: rules.stepBack,
                   Home: rules.toStart, End: toEnd, '+': () => rules.faster(1), '-': () => rules.faster(-1) };
    if (e.target === timeline) Object.assign(keys, { ArrowUp: step, ArrowDown: rules.stepBack });
    if (!keys[e.key]) return false;
    control(keys[e.key]);
    return true;
  }
  playButton.addEventListener('click', () => control(rules.togglePlay));
  box.querySelector('#p-start').addEventListener('click', () => control(rules.toStart));
  box.querySelector('#p-step').addEventListener('click', () => control(step));
  timeline.addEventListener('pointerdown', () => { player.dragging = true; });
  timeline.addEventListener('input', () => control(() => rules.seek(Number(timeline.value))));
  timeline.addEventListener('change', () => {
    player.dragging = false;
    if (player.lesson) showControls();
  });
  const keepFocus = (b) => b.addEventListener('pointerdown', (e) => e.preventDefault());  // space stays the player's key
  for (const b of box.querySelectorAll('button')) keepFocus(b);
  // The speeds the program offers, a button each, before the timeline.
  function addSpeedButtons(speeds) {
    for (const speed of speeds) {
      const b = document.createElement('button');
      b.dataset.speed = speed;
      b.textContent = `${speed === 0.5 ? '\u00bd' : speed}\u00d7`;
      b.title = `${words.speed} ${b.textContent}`;
      keepFocus(b);
      b.addEventListener('click', () => control(() => rules.setSpeed(speed)));
      timeline.before(b);
      speedButtons.push(b);
    }
  }
  const ready = core.then((r) => {
    rules = r;
    addSpeedButtons(r.speeds);
    return r;
  });

  function close() {
    player.lesson = null;
    sound.silence();
    box.classList.add('hidden');
  }
  // From the moment shown the program goes on live: the recording holds the lesson up to
  // here and what the child does from now on. The live region says so.
  takeButton.addEventListener('click', () => {
    const program = instances.current();
    if (!program || player.starting) return;
    program._web_take_over();
    instances.wake();
    video.stop();
    close();
    narration.announce(words.takeOverTitle);
    onTakeOver();
    screen.fit();
  });

  // Opens a lesson (a text, or a file read up to one byte more than a lesson may have) in
  // the player, in the language it was recorded in; false when the program refuses it,
  // which the notes say with the program's reason.
  async function open(source, lessonLang) {
    await ready;
    const bytes = typeof source === 'string' ? new TextEncoder().encode(source)
      : new Uint8Array(await source.slice(0, rules.largestLesson() + 1).arrayBuffer());
    const refusal = rules.readLesson(bytes);
    if (refusal !== null) {
      startNote.textContent = note.textContent = `${words.notLesson}: ${refusal}`;
      return false;
    }
    onOpen();
    sound.start();
    player.lesson = { bytes, lang: spoken.includes(lessonLang) ? lessonLang : lang };
    note.textContent = '';
    timeline.max = rules.end();
    box.classList.remove('hidden');
    document.body.dataset.state = 'lesson';
    screen.fit();
    rules.togglePlay();
    playAnew();
    handOver();
    return true;
  }
  return { open, lessonHeld, playerKey, lessonOpen: () => player.lesson !== null };
}
