/*
 * Turns play, step and speed wishes into a moment, a playing flag and the host time they were set
 * at, which tell() stores together. toggle_play() and faster() work from the moment reached by
 * now, so a change does not make the lesson jump.
 */
#include "host/lesson_controls.h"

#include <algorithm>
#include <cstdint>
#include <vector>

namespace host {

double LessonControls::moment(double now_ms) const {
  return std::min(end_ms(), control_.moment_at(now_ms));
}

void LessonControls::tell(double moment_ms, bool playing, double now_ms) {
  control_.moment_ms = std::clamp(moment_ms, 0.0, end_ms());
  control_.playing = playing && control_.moment_ms < end_ms();
  control_.set_ms = now_ms;
}

void LessonControls::follow(double now_ms) {
  if (control_.playing && control_.moment_at(now_ms) >= end_ms()) tell(end_ms(), false, now_ms);
}

void LessonControls::toggle_play(double now_ms) {
  const double t = moment(now_ms);
  if (control_.playing)
    tell(t, false, now_ms);
  else
    tell(t >= end_ms() ? 0 : t, true, now_ms);  // at the end: again from the start
}

void LessonControls::step(double now_ms) {
  const double now = moment(now_ms);
  const std::vector<uint64_t>& inputs = outline_.inputs_ms;
  // With inputs at 1000 and 1200 ms in a longer lesson, a step from 0 stops at 1199, just before
  // the second input. The next step passes over that stop, as it is not beyond now + 1, and goes
  // to 1700.
  for (size_t i = 0; i < inputs.size(); ++i) {
    const double next = i + 1 < inputs.size() ? static_cast<double>(inputs[i + 1]) - 1 : end_ms();
    const double until = std::min({static_cast<double>(inputs[i]) + kStepShowMs, next, end_ms()});
    if (until > now + 1) return tell(until, false, now_ms);
  }
  tell(end_ms(), false, now_ms);
}

void LessonControls::faster(double now_ms, int by) {
  // A speed that is not in the list counts as index 1.
  const auto at = std::find(kSpeeds.begin(), kSpeeds.end(), control_.speed);
  const int i = at == kSpeeds.end() ? 1 : static_cast<int>(at - kSpeeds.begin());
  set_speed(kSpeeds[std::clamp(i + by, 0, static_cast<int>(kSpeeds.size()) - 1)], now_ms);
}

}  // namespace host
