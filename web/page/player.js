// The lesson player: a recorded session (the record button's movie) played by the program
// itself on the harness's virtual clock, held back to the moment the page shows. Seeking
// forward lets the same instance run ahead; seeking back plays a fresh instance from the
// start, run ahead to the moment without sound or pictures on the way.
import { readLesson, stepTarget, neighbourSpeed, clock } from './player_rules.js';

// box: the player's controls; startNote: the start screen's note; onOpen(): the start and
// end screens are put away; onTakeOver(): the program runs live from here.
export function createPlayer({ box, startNote, words, lang, spoken, instances, sound, screen,
                               narration, video, onOpen, onTakeOver }) {
  const player = { lesson: null, speed: 1, playing: false, moment: 0, setAt: 0,
                   starting: false, dragging: false, ticking: false, held: false };
  const playButton = box.querySelector('#p-play');
  const timeline = box.querySelector('#p-time');
  const clockText = box.querySelector('#p-clock');
  const note = box.querySelector('#p-note');
  const takeButton = box.querySelector('#p-take');
  const speedButtons = [...box.querySelectorAll('[data-speed]')];
  const speeds = speedButtons.map((b) => Number(b.dataset.speed));
  const labelled = (id, text) => {
    const b = box.querySelector('#' + id);
    b.title = text;
    b.setAttribute('aria-label', text);
  };
  labelled('p-start', words.toStart);
  labelled('p-step', words.step);
  timeline.setAttribute('aria-label', words.timeline);
  box.setAttribute('aria-label', words.lessons);
  for (const b of speedButtons) b.title = `${words.speed} ${b.textContent}`;
  takeButton.textContent = words.takeOver;
  takeButton.title = words.takeOverTitle;

  function momentNow() {
    if (!player.lesson) return 0;
    const m = player.playing ? player.moment + (performance.now() - player.setAt) * player.speed
                             : player.moment;
    return Math.min(player.lesson.end, m);
  }
  function showControls() {
    const t = momentNow();
    playButton.classList.toggle('playing', player.playing);
    labelled('p-play', player.playing ? words.pause : words.play);
    for (const b of speedButtons) b.setAttribute('aria-pressed', Number(b.dataset.speed) === player.speed);
    if (!player.dragging) timeline.value = t;
    clockText.textContent = `${clock(t)} / ${clock(player.lesson.end)}`;
    document.body.dataset.lessonMoment = Math.round(t);
    document.body.dataset.lessonPlaying = player.playing;
  }
  // While the lesson plays, the controls follow it once an animation frame; paused, the
  // page asks for no frames.
  function tick() {
    player.ticking = false;
    if (!player.lesson) return;
    if (player.playing && momentNow() >= player.lesson.end) tell(player.lesson.end, false);
    showControls();
    if (player.playing) {
      player.ticking = true;
      requestAnimationFrame(tick);
    }
  }
  // The page's wish, to the playing instance.
  function tell(moment, playing) {
    player.moment = Math.max(0, Math.min(player.lesson.end, moment));
    player.playing = playing && player.moment < player.lesson.end;
    player.setAt = performance.now();
    const program = instances.current();
    if (program && !player.starting) {
      program._web_play_control(player.moment, player.speed, player.playing ? 1 : 0);
      instances.wake();
    }
    if (!player.playing) sound.silence();
    showControls();
    if (player.playing && !player.ticking) {
      player.ticking = true;
      requestAnimationFrame(tick);
    }
  }
  // A fresh instance plays the lesson from its start, run ahead to the page's moment.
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
      p.FS.writeFile('/lesson.movie', player.lesson.text);
      p._web_play_control(momentNow(), player.speed, player.playing ? 1 : 0);
      player.moment = momentNow();
      player.setAt = performance.now();
      p.callMain(['--lang', player.lesson.lang, '--play', '/lesson.movie']);
      instances.prepare();  // the next seek back finds one ready
    });
  }
  function seek(moment, playing = player.playing) {
    const t = Math.max(0, Math.min(player.lesson.end, moment));
    const program = instances.current();
    const shown = program && !player.starting ? program._web_play_moment() : Infinity;
    tell(t, playing);
    if (!player.starting && (!program || t < shown || player.held)) {
      player.held = false;
      note.textContent = '';
      playAnew();
    }
  }
  // The program's word that the lesson stopped: at its end (no error) its last picture
  // stays; otherwise the recording left the path this version of the program takes.
  function lessonHeld(error) {
    if (!error) return;
    player.held = true;
    note.textContent = words.leftPath;
    tell(momentNow(), false);
  }
  function togglePlay() {
    if (player.playing) tell(momentNow(), false);
    else if (momentNow() >= player.lesson.end) seek(0, true);
    else tell(momentNow(), true);
  }
  const step = () => seek(stepTarget(player.lesson, momentNow()), false);
  function setSpeed(speed) {
    const t = momentNow();
    player.speed = speed;
    tell(t, player.playing);
  }
  // The keyboard while a lesson is open; true when the key was the player's.
  function playerKey(key) {
    switch (key) {
      case ' ': togglePlay(); return true;
      case 'ArrowRight': step(); return true;
      case 'Home': seek(0); return true;
      case '+': setSpeed(neighbourSpeed(speeds, player.speed, 1)); return true;
      case '-': setSpeed(neighbourSpeed(speeds, player.speed, -1)); return true;
    }
    return false;
  }
  playButton.addEventListener('click', togglePlay);
  box.querySelector('#p-start').addEventListener('click', () => seek(0));
  box.querySelector('#p-step').addEventListener('click', step);
  for (const b of speedButtons) b.addEventListener('click', () => setSpeed(Number(b.dataset.speed)));
  timeline.addEventListener('pointerdown', () => { player.dragging = true; });
  timeline.addEventListener('input', () => seek(Number(timeline.value)));
  timeline.addEventListener('change', () => { player.dragging = false; showControls(); });
  for (const b of box.querySelectorAll('button')) {
    b.addEventListener('pointerdown', (e) => e.preventDefault());  // space stays the player's key
  }
  // From the moment shown the program goes on live: the recording holds the lesson up to
  // here and what the child does from now on.
  takeButton.addEventListener('click', () => {
    const program = instances.current();
    if (!program || player.starting) return;
    program._web_take_over();
    instances.wake();
    video.stop();
    player.lesson = null;
    sound.silence();
    box.classList.add('hidden');
    onTakeOver();
    screen.fit();
  });

  // Opens a lesson in the player, in the language it was recorded in; false when the text
  // is not a lesson.
  function open(text, lessonLang) {
    const read = readLesson(text);
    if (!read) {
      startNote.textContent = note.textContent = words.notLesson;
      return false;
    }
    onOpen();
    sound.start();
    player.lesson = { text, lang: spoken.includes(lessonLang) ? lessonLang : lang, ...read };
    player.held = false;
    note.textContent = '';
    timeline.max = read.end;
    box.classList.remove('hidden');
    document.body.dataset.state = 'lesson';
    screen.fit();
    player.moment = 0;
    seek(0, true);
    return true;
  }
  return { open, lessonHeld, playerKey, lessonOpen: () => player.lesson !== null };
}
