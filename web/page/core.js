// The program's own rules, asked of one instance of its module that never runs: whether a
// file is a lesson (and why not), a lesson's player controls and clock, how the list kinds
// are told in words, and the picture's fit. The page keeps none of these rules itself.
// Every control takes the page's clock (performance.now()); the program's refusals are told
// in the page's language `lang`.
export function createCore(module, lang) {
  // `bytes` in the module's memory, with a NUL byte after them, for the length of f(at).
  function withBytes(bytes, f) {
    const at = module._malloc(bytes.length + 1);
    module.HEAPU8.set(bytes, at);
    module.HEAPU8[at + bytes.length] = 0;
    try {
      return f(at, bytes.length);
    } finally {
      module._free(at);
    }
  }
  const withText = (text, f) => withBytes(new TextEncoder().encode(text), f);
  const now = () => performance.now();
  withText(lang, (l) => module._web_words_in(l));
  const speeds = [];
  for (let i = 0; i < module._web_player_speeds(); i++) speeds.push(module._web_player_speed_at(i));

  return {
    // The most bytes a lesson's file may have.
    largestLesson: () => module._web_lesson_largest_bytes(),
    // The lesson in `bytes` read into the controls (paused at its start, at 1 x): null, or
    // why the program refuses it, in the program's words.
    readLesson(bytes) {
      if (withBytes(bytes, (at, n) => module._web_outline_read(at, n))) return null;
      withBytes(bytes, (at, n) => module._web_lesson_check(at, n));
      return module.UTF8ToString(module._web_lesson_message());
    },
    end: () => module._web_outline_end_ms(),
    speeds,
    togglePlay: () => module._web_player_toggle_play(now()),
    pause: () => module._web_player_pause(now()),
    step: () => module._web_player_step(now()),
    stepBack: () => module._web_player_step_back(now()),
    seek: (ms) => module._web_player_seek(ms, now()),
    toStart: () => module._web_player_to_start(now()),
    setSpeed: (speed) => module._web_player_set_speed(speed, now()),
    faster: (by) => module._web_player_faster(by, now()),
    // Playing at the end: paused there (called as the lesson plays).
    follow: () => module._web_player_follow(now()),
    // The wish: the moment wanted now, whether it plays and at what speed.
    moment: () => module._web_player_moment(now()),
    playing: () => module._web_player_playing() === 1,
    speed: () => module._web_player_speed(),
    clock: () => module.UTF8ToString(module._web_player_clock(now())),
    // How the list of kind `kind` (the account's key) is told in language `lang`: its
    // name, and whether its links go one way; null for a kind the program does not have.
    kind(kind, circular, lang) {
      const name = withText(kind, (k) => withText(lang, (l) =>
        module.UTF8ToString(module._web_kind_name(k, circular ? 1 : 0, l))));
      return name ? { name, oneWay: withText(kind, (k) => module._web_kind_one_way(k)) === 1 } : null;
    },
    // The code of the list operations in language `lang`, as its file writes it.
    codeText: (lang) => module.FS.readFile(`/codigo_${lang}.txt`, { encoding: 'utf8' }),
    // The picture in an area of `width` x `height` device pixels: its width (3/4 of it
    // high) and the whole factor it is enlarged by.
    fit: (width, height) => ({ width: module._web_fit_width(width, height),
                               factor: module._web_fit_factor(width, height) }),
  };
}
