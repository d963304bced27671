#include "host/lesson/session.h"

#include <cmath>

#include "host/virtual_clock.h"

namespace host {

void LessonSession::play(Movie movie, MovieRecorder& recorder) {
  playback_.emplace(std::move(movie), controls_->control(), hooks_);
  recorder.set_inner(&playback_->tape());
  recorder_ = &recorder;
  fresh_wanted_ = false;
}

uint64_t LessonSession::now_us() const {
  if (playback_) return playback_->now_us();
  const double us = hooks_.wall_ms() * 1000 - live_offset_us_;
  return us > 0 ? static_cast<uint64_t>(std::llround(us)) : 0;
}

double LessonSession::moment_shown_ms() const {
  return static_cast<double>(playback_ ? playback_->now_us() : taken_over_us_) / 1000;
}

bool LessonSession::run_to(pc::Machine& machine, uint64_t us) {
  if (playback_->run_to(machine, us)) return true;
  take_over();
  return false;
}

bool LessonSession::service(pc::Machine& machine, Service what) {
  return run_to(machine, playback_->now_us() + virtual_service_us(what));
}

int LessonSession::delay(pc::Machine& machine, int ms) {
  const uint64_t end_us = playback_->now_us() + static_cast<uint64_t>(ms) * 1000;
  if (run_to(machine, end_us)) return 0;
  // Taken over during the delay: the rest of it on the host's clock.
  const uint64_t now = now_us();
  return now < end_us ? static_cast<int>((end_us - now + 999) / 1000) : 0;
}

// The machine's clock goes on from the lesson's moment on the host's, the recorder takes
// the machine's own answers from now on, and the lesson leaves the player.
void LessonSession::take_over() {
  if (!playback_) return;
  taken_over_us_ = playback_->now_us();
  live_offset_us_ = hooks_.wall_ms() * 1000 - static_cast<double>(taken_over_us_);
  if (recorder_) recorder_->set_inner(nullptr);
  recorder_ = nullptr;
  playback_.reset();
  controls_.reset();
}

bool LessonSession::sought_back() {
  if (!playback_ || !controls_ || controls_->control().take_over) return fresh_wanted_;
  if (controls_->control().moment_ms * 1000 < static_cast<double>(playback_->now_us()) ||
      (playback_->held() && !playback_->error().empty()))
    fresh_wanted_ = true;
  return fresh_wanted_;
}

void LessonSession::hold_ended(pc::Machine& machine) {
  if (!controls_ || !playback_ || fresh_wanted_) return;
  while (!controls_->control().take_over) {
    hooks_.show_frame(machine);
    hooks_.turn(machine, 100);
  }
}

}  // namespace host
