// Sound: each speaker change plays at the machine's moment plus a fixed latency, on the
// audio clock, so every tone keeps its length; starts and stops fade over a millisecond.
// The browser's square wave is band-limited. After a second of silence the audio device
// is let go (the context suspended, costing nothing); the next change wakes it and waits
// for it, and is played as late after its moment as any other, unless waking took longer
// than the latency: then at once, with every length kept. keepAwake() says when the device
// must stay on though silent (while a video records the sound).
const kLatency = 0.05, kLevel = 0.08, kFade = 0.001, kRestMs = 1000;

export function createSound({ keepAwake }) {
  let audio = null, osc = null, gain = null, recorded = null;
  let anchor = null, sounding = false, lastAt = -Infinity;
  // resting: suspend() was asked for, and the context may still say 'running' until it has
  // stopped; a change then waits for the wake like one that finds it suspended.
  let restTimer = null, waking = null, resting = false;
  const waiting = [];  // changes that came while the context woke: [hz, atMs, came]

  function tone(hz, atMs) {
    if (!audio) return;
    clearTimeout(restTimer);
    if (waking || resting || audio.state !== 'running') {
      waiting.push([hz, atMs, performance.now()]);
      if (!waking) waking = audio.resume().then(woken, () => { waking = null; waiting.length = 0; });
      return;
    }
    play(hz, atMs);
  }
  function woken() {
    waking = null;
    resting = false;
    if (!waiting.length) return;  // the program ended meanwhile
    const [, first, came] = waiting[0];
    // The machine's moment that is the audio clock's now; the first change counts as the
    // last one played, so that play() keeps this tie rather than making one after a rest.
    anchor = { audio: audio.currentTime,
               machine: first + Math.min(performance.now() - came, kLatency * 1000) };
    lastAt = first;
    for (const [hz, atMs] of waiting.splice(0)) play(hz, atMs);
  }
  function play(hz, atMs) {
    clearTimeout(restTimer);
    const now = audio.currentTime;
    // The two clocks are tied together again whenever the speaker starts after a rest.
    if (!anchor || (!sounding && atMs - lastAt > kRestMs)) anchor = { audio: now, machine: atMs };
    const t = Math.max(now, anchor.audio + (atMs - anchor.machine) / 1000 + kLatency);
    lastAt = atMs;
    if (hz > 0) {
      osc.frequency.setValueAtTime(hz, t);
      if (!sounding) {
        gain.gain.setValueAtTime(0, t);
        gain.gain.linearRampToValueAtTime(kLevel, t + kFade);
      }
      sounding = true;
    } else if (sounding) {
      gain.gain.setValueAtTime(kLevel, t);
      gain.gain.linearRampToValueAtTime(0, t + kFade);
      sounding = false;
    }
    if (!sounding) restTimer = setTimeout(rest, kRestMs + (t - now) * 1000);
  }
  // Silent for a second since the last change was played: the device is let go.
  function rest() {
    if (sounding || waking || resting || keepAwake() || audio.state !== 'running') return;
    anchor = null;
    resting = true;
    audio.suspend();
  }
  // Browsers allow sound only after a click: called from one.
  function start() {
    if (audio) return;
    try {
      audio = new (window.AudioContext || window.webkitAudioContext)();
      osc = audio.createOscillator();
      gain = audio.createGain();
      osc.type = 'square';
      gain.gain.value = 0;
      osc.connect(gain).connect(audio.destination);
      osc.start();
      // What the context is doing, for the tests: running, or suspended while silent.
      document.body.dataset.audio = audio.state;
      audio.onstatechange = () => { document.body.dataset.audio = audio.state; };
      restTimer = setTimeout(rest, kRestMs);
    } catch (e) {
      audio = null;  // no sound: the program keeps every duration all the same
    }
  }
  function silence() {
    if (!audio) return;
    gain.gain.cancelScheduledValues(audio.currentTime);
    gain.gain.setValueAtTime(0, audio.currentTime);
    sounding = false;
    anchor = null;
    waiting.length = 0;
    clearTimeout(restTimer);
    restTimer = setTimeout(rest, kRestMs);
  }
  // The page's sound as tracks a recorder takes (none without sound); the device woken.
  function tracks() {
    if (!audio) return [];
    if (!recorded) {
      recorded = audio.createMediaStreamDestination();
      gain.connect(recorded);
    }
    if (audio.state !== 'running') audio.resume().catch(() => {});
    return recorded.stream.getAudioTracks();
  }
  return { start, tone, silence, tracks };
}
