#include "host/lesson/controls.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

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

namespace {

std::string clock_text(uint64_t s, bool hours) {
  auto two = [](uint64_t n) {
    std::string digits = std::to_string(n);  // padded by insert: GCC 12 warns wrongly of "0" + ...
    if (n < 10) digits.insert(0, 1, '0');
    return digits;
  };
  if (hours) return std::to_string(s / 3600) + ":" + two(s / 60 % 60) + ":" + two(s % 60);
  return std::to_string(s / 60) + ":" + two(s % 60);
}

// Whole ms from 0 to `most`: what is no number, or before the start, is the start.
uint64_t ms_within(double ms, uint64_t most) {
  return ms > 0 ? static_cast<uint64_t>(std::min(ms, static_cast<double>(most))) : 0;
}

}  // namespace

std::string lesson_clock_text(double moment_ms, double end_ms) {
  const uint64_t end = ms_within(end_ms, kLongestClockMs);
  const bool hours = end / 1000 >= 3600;
  const std::string length = clock_text(end / 1000, hours);
  std::string shown = clock_text(ms_within(moment_ms, end) / 1000, hours);
  // As wide as the length, so that the text keeps its place in a fixed-width font.
  if (shown.size() < length.size()) shown.insert(0, length.size() - shown.size(), ' ');
  return shown + " / " + length;
}

}  // namespace host
