// The person's controls of a recorded lesson in a host: play and pause, one step to what
// the child did next, the speeds, back to the start, a seek anywhere on the timeline and
// take over, turned into the wishes the playback follows (PlayControl). The host's clock
// is given to each call in ms.
#pragma once

#include <array>
#include <utility>

#include "host/lesson_playback.h"

namespace host {

class LessonControls {
 public:
  static constexpr std::array<double, 4> kSpeeds = {0.5, 1, 2, 4};
  // A step shows what the child's input did for this long (or up to their next input).
  static constexpr double kStepShowMs = 500;

  explicit LessonControls(LessonOutline outline) : outline_(std::move(outline)) {}

  const PlayControl& control() const { return control_; }
  PlayControl& control() { return control_; }
  double end_ms() const { return static_cast<double>(outline_.end_ms); }

  // The lesson's moment wanted now, never past its end.
  double moment(double now_ms) const;
  // Playing at the end: paused there (the host calls this as the lesson plays).
  void follow(double now_ms);

  void toggle_play(double now_ms);
  // To a little after the child's next press or key (kStepShowMs), paused.
  void step(double now_ms);
  void seek(double moment_ms, double now_ms) { tell(moment_ms, control_.playing, now_ms); }
  void to_start(double now_ms) { seek(0, now_ms); }
  void set_speed(double speed, double now_ms) {
    const double t = moment(now_ms);
    control_.speed = speed;
    tell(t, control_.playing, now_ms);
  }
  // One speed up or down the list.
  void faster(double now_ms, int by);
  void take_over() { control_.take_over = true; }

 private:
  void tell(double moment_ms, bool playing, double now_ms);

  LessonOutline outline_;
  PlayControl control_;
};

}  // namespace host
