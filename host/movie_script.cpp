#include "host/movie_script.h"

#include <cstdint>
#include <optional>

#include "host/recorder.h"

namespace host {

std::string script_of_movie(const Movie& movie) {
  Recorder script;
  int buttons = 0, x = -1, y = -1;
  std::optional<uint64_t> key_seen_us;  // a key check that found a key, since the last read
  std::optional<uint8_t> extended;      // the 0 that starts an extended key
  uint64_t end_us = 0;
  for (const MovieLine& line : movie.lines) {
    const uint64_t us = line.ms * 1000;
    end_us = us;
    if (line.kind == MovieLine::Kind::output) {
      script.command(us, line.command + " " + line.file);
      continue;
    }
    if (line.kind != MovieLine::Kind::answer) continue;
    const auto& v = line.answer.value;
    switch (line.answer.read) {
      case pc::Read::mouse:
        if (v[1] != x || v[2] != y) {
          x = v[1];
          y = v[2];
          script.move(us, x, y);
          script.screen_changed(us);  // every position the program saw
        }
        for (int b = 0; b < 3; ++b)
          if ((v[0] ^ buttons) & (1 << b))
            script.button(us, static_cast<pc::MouseButton>(b), v[0] & (1 << b));
        buttons = v[0];
        break;
      case pc::Read::key_check:
        if (v[0] && !key_seen_us) key_seen_us = us;
        break;
      case pc::Read::key: {
        if (v[0] == 0 && !extended) {
          extended = 0;
          key_seen_us = key_seen_us.value_or(us);
          break;
        }
        const uint64_t at = key_seen_us.value_or(us);
        pc::Keystroke stroke{static_cast<uint8_t>(v[0]), 0};
        if (extended) stroke = pc::Keystroke{0, static_cast<uint8_t>(v[0])};
        extended.reset();
        key_seen_us.reset();
        script.key(at, stroke);
        break;
      }
      default:
        break;
    }
  }
  // The program ended at the first byte of an extended key, and never read the second:
  // any extended key gives that 0.
  if (extended) script.key(key_seen_us.value_or(end_us), pc::Keystroke{0, 75});
  return script.script(end_us);
}

}  // namespace host
