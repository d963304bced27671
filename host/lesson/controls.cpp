#include "host/lesson/controls.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace host {

double LessonControls::moment(double now_ms) const {
  return std::min(end_ms(), control_.moment_at(now_ms));
}

void LessonControls::tell(double moment_ms, bool playing, double now_ms) {
  if (!std::isfinite(moment_ms)) moment_ms = moment(now_ms);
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
  for (size_t i = 0; i < inputs.size(); ++i) {
    const double next = i + 1 < inputs.size() ? static_cast<double>(inputs[i + 1]) - 1 : end_ms();
    const double until = std::min({static_cast<double>(inputs[i]) + kStepShowMs, next, end_ms()});
    if (until > now + 1) return tell(until, false, now_ms);
  }
  tell(end_ms(), false, now_ms);
}

void LessonControls::step_back(double now_ms) {
  const double now = moment(now_ms);
  const std::vector<uint64_t>& inputs = outline_.inputs_ms;
  // The last input more than a moment before now: from just before an input, a second step
  // back goes on to the one before it.
  for (size_t i = inputs.size(); i-- > 0;)
    if (static_cast<double>(inputs[i]) < now - 1)
      return tell(std::max(0.0, static_cast<double>(inputs[i]) - 1), false, now_ms);
  tell(0, false, now_ms);
}

void LessonControls::set_speed(double speed, double now_ms) {
  if (std::find(kSpeeds.begin(), kSpeeds.end(), speed) == kSpeeds.end()) return;
  const double t = moment(now_ms);
  control_.speed = speed;
  tell(t, control_.playing, now_ms);
}

void LessonControls::faster(double now_ms, int by) {
  const auto at = std::find(kSpeeds.begin(), kSpeeds.end(), control_.speed);
  const int i = at == kSpeeds.end() ? 1 : static_cast<int>(at - kSpeeds.begin());
  set_speed(kSpeeds[std::clamp(i + by, 0, static_cast<int>(kSpeeds.size()) - 1)], now_ms);
}

std::string lesson_clock_text(double moment_ms, double end_ms) {
  const auto text = [](double ms) {
    // What is no number, or before the start, shows as the start.
    const long long s = static_cast<long long>(ms > 0 ? std::min(ms, 1e15) / 1000 : 0);
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%lld:%02lld", s / 60, s % 60);
    return std::string(buffer);
  };
  return text(moment_ms) + " / " + text(end_ms);
}

}  // namespace host
