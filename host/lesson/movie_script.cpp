#include "host/lesson/movie_script.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <optional>
#include <stdexcept>

#include "host/lesson/messages.h"
#include "host/lesson/recorder.h"
#include "host/words.h"

namespace host {

namespace {
// The farthest a script's pointer goes; the mouse driver keeps it on the screen anyway.
constexpr int kFarthestMove = 10000;

std::string two_digits(int n) {
  std::string digits = std::to_string(n);
  if (digits.size() < 2) digits.insert(digits.begin(), '0');
  return digits;
}
}  // namespace

std::string script_of_movie(const Movie& movie) {
  Recorder script;
  int buttons = 0, x = -1, y = -1;
  std::optional<std::array<int, 4>> time;  // the time of day the program last read
  std::optional<uint64_t> key_seen_us;     // a key check that found a key, since the last read
  std::optional<uint8_t> extended;         // the 0 that starts an extended key
  uint64_t end_us = 0;
  for (const MovieLine& line : movie.lines) {
    const uint64_t us = line.ms * 1000;
    end_us = us;
    if (line.kind == MovieLine::Kind::output) {
      // A script's word ends at a blank, and a script names any path: only what a lesson
      // may write goes into one.
      if (!is_plain_file_name(line.file))
        throw std::runtime_error(
            at_line(line.line_number, lesson_message::picture_name_not_plain()));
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
          script.move(us, std::min(x, kFarthestMove), std::min(y, kFarthestMove));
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
      case pc::Read::time_of_day:
        // The clock set at each new minute the program read, so that the script's clock
        // turns as the lesson's did.
        if (time != v) script.command(us, "clock " + two_digits(v[0]) + ":" + two_digits(v[1]));
        time = v;
        break;
      default:
        break;
    }
  }
  // The program ended at the first byte of an extended key, and never read the second:
  // any extended key gives that 0.
  if (extended) script.key(key_seen_us.value_or(end_us), pc::Keystroke{0, 75});
  // A lesson ends where the program ended, or where it was stopped: the harness's grace
  // time after the script would let the program go on.
  std::string text = script.script(end_us);
  text.insert(text.find('\n') + 1, "# Played with --grace 0, it stops where the lesson ended.\n");
  return text;
}

}  // namespace host
