#include "host/lesson/playback.h"

#include <algorithm>
#include <utility>

namespace host {

LessonPlayback::LessonPlayback(Movie movie, const PlayControl& control, Hooks& hooks)
    : player_(std::move(movie), MoviePlayer::AtEnd::hold), control_(control), hooks_(hooks) {
  player_.clock = [this](uint64_t us) { lesson_us_ = std::max(lesson_us_, us); };
}

bool LessonPlayback::run_to(pc::Machine& m, uint64_t us) {
  if (std::optional<uint64_t> line = player_.next_line_us()) us = std::max(us, *line);
  // The person's wishes change only in the host's turns, and between turns the moment
  // wanted only moves on: the clock is looked at when the lesson gets past the moment last
  // seen, and every few thousand reads, for the host's turn in a long run ahead.
  if (player_.held() || static_cast<double>(us) > horizon_us_ || ++reads_ahead_ % 4096 == 0) {
    if (!pace(m, us)) return false;
  }
  lesson_us_ = std::max(lesson_us_, us);
  return true;
}

bool LessonPlayback::pace(pc::Machine& m, uint64_t us) {
  for (;;) {
    if (control_.take_over) return false;
    const double now_ms = hooks_.wall_ms();
    horizon_us_ = control_.moment_at(now_ms) * 1000;
    if (!player_.held() && static_cast<double>(us) <= horizon_us_) {
      // Running ahead to the person's moment: no frame is shown, but the host still has
      // its turn now and then.
      if (now_ms - last_turn_ms_ < 50) return true;
      hooks_.turn(m, 0);
      last_turn_ms_ = hooks_.wall_ms();
      continue;
    }
    hooks_.show_frame(m);
    if (player_.held() && !told_held_) {
      told_held_ = true;
      hooks_.held(player_.error());
    }
    // Until the person's moment comes there, a display frame at least and 100 ms at most
    // at a time, so that a change of their wishes is seen at once.
    double wait_ms = 100;
    if (control_.playing && !player_.held())
      wait_ms =
          std::clamp((static_cast<double>(us) - horizon_us_) / 1000 / control_.speed, 16.0, 100.0);
    hooks_.turn(m, static_cast<int>(wait_ms + 0.999));
    last_turn_ms_ = hooks_.wall_ms();
  }
}

std::optional<LessonPlayback::Heard> LessonPlayback::heard(int freq_hz, uint64_t at_us) {
  const double at_ms = static_cast<double>(at_us) / 1000;
  const double now = hooks_.wall_ms();
  const PlayControl& c = control_;
  const bool quiet = !c.playing || c.speed > 2 || c.moment_at(now) - at_ms > 250;
  const int hz = quiet ? 0 : freq_hz;
  if (hz == sounding_hz_) return std::nullopt;
  sounding_hz_ = hz;
  return Heard{hz, c.playing ? c.set_ms + (at_ms - c.moment_ms) / c.speed : now};
}

LessonOutline outline_of(const Movie& movie) {
  LessonOutline outline;
  // Inputs at one moment (an extended key's two codes, a key with a press) are one step.
  const auto input = [&](uint64_t ms) {
    if (outline.inputs_ms.empty() || outline.inputs_ms.back() != ms)
      outline.inputs_ms.push_back(ms);
  };
  bool down = false;
  for (const MovieLine& line : movie.lines) {
    outline.end_ms = std::max(outline.end_ms, line.ms);
    if (line.kind != MovieLine::Kind::answer) continue;
    if (line.answer.read == pc::Read::key) input(line.ms);
    if (line.answer.read == pc::Read::mouse) {
      const bool now = line.answer.value[0] != 0;
      if (now && !down) input(line.ms);
      down = now;
    }
  }
  return outline;
}

}  // namespace host
