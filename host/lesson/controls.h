// The person's controls of a recorded lesson in a host: play and pause, one step to what
// the child did next or back to what they did before, the speeds, back to the start, a seek
// anywhere on the timeline and take over, turned into the wishes the playback follows
// (PlayControl), and the lesson's end (playing there pauses; play from there starts again).
// The host's clock is given to each call in ms. The window and the page (through its
// exports) both ask these rules; neither keeps a copy of its own.
#pragma once

#include <array>
#include <string>
#include <utility>

#include "host/lesson/playback.h"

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
  const LessonOutline& outline() const { return outline_; }
  bool playing() const { return control_.playing; }
  double speed() const { return control_.speed; }

  // The lesson's moment wanted now, never past its end.
  double moment(double now_ms) const;
  // Playing at the end: paused there (the host calls this as the lesson plays).
  void follow(double now_ms);

  void toggle_play(double now_ms);
  // Paused at the moment shown (the lesson left its path there, say).
  void pause(double now_ms) { tell(moment(now_ms), false, now_ms); }
  // To a little after the child's next press or key (kStepShowMs), paused.
  void step(double now_ms);
  // To just before the child's previous press or key (the picture they acted on), paused;
  // from before the first, to the start.
  void step_back(double now_ms);
  // Anywhere from the start to the end; a moment that is no number changes nothing.
  void seek(double moment_ms, double now_ms) { tell(moment_ms, control_.playing, now_ms); }
  void to_start(double now_ms) { seek(0, now_ms); }
  // One of kSpeeds; any other leaves the speed as it is.
  void set_speed(double speed, double now_ms);
  // One speed up or down the list.
  void faster(double now_ms, int by);
  void take_over() { control_.take_over = true; }

 private:
  void tell(double moment_ms, bool playing, double now_ms);

  LessonOutline outline_;
  PlayControl control_;
};

// The time a player shows, "0:14 / 3:25" (" 0:14 / 10:00", "1:02:03 / 2:00:00" for an hour
// or more): the moment, within the lesson, and its end, in whole seconds rounded down, the
// moment padded to the end's width.
std::string lesson_clock_text(double moment_ms, double end_ms);
// The longest end a clock text shows (longer ones show this): far beyond any lesson.
constexpr uint64_t kLongestClockMs = uint64_t{1} << 50;

}  // namespace host
