// "A lesson or live": the session of a host that can play a recorded lesson (the window,
// the page). While the lesson plays, the program's reads are answered by it on its own
// clock, held back to the moment the person wants (LessonControls, LessonPlayback); once
// taken over, the program goes on live on the host's clock from the lesson's moment, the
// recording with it. A host gives its clock and its turns (the playback's hooks) and keeps
// only what is its own: its events, its bar or its page.
#pragma once

#include <cstdint>
#include <optional>

#include "host/lesson/controls.h"
#include "host/lesson/movie.h"
#include "host/lesson/playback.h"
#include "pc/host.h"
#include "pc/machine.h"

namespace host {

class LessonSession {
 public:
  // `live_origin_ms` is the host's clock (hooks.wall_ms()) at which the live clock is 0.
  explicit LessonSession(LessonPlayback::Hooks& hooks, double live_origin_ms = 0)
      : hooks_(hooks), live_offset_us_(live_origin_ms * 1000) {}
  LessonSession(const LessonSession&) = delete;
  LessonSession& operator=(const LessonSession&) = delete;

  // A lesson in the player: its controls, paused at its start, from now until taken over.
  void open(const LessonOutline& outline) { controls_.emplace(outline); }
  // Plays `movie` from its start in the run about to begin: the machine's answers pass
  // through `recorder`, which holds the lesson and, once taken over, the live run.
  void play(Movie movie, MovieRecorder& recorder);

  // A lesson is in the player (playing, or held at its end).
  bool lesson_open() const { return controls_.has_value(); }
  // The program's reads are the lesson's (not live).
  bool playing_lesson() const { return playback_.has_value(); }
  LessonControls& controls() { return *controls_; }
  const LessonControls& controls() const { return *controls_; }

  // The machine's clock: the lesson's while it plays, else the host's, going on from the
  // moment the lesson was taken over.
  uint64_t now_us() const;
  // The host's clock, in µs, at the live machine moment `machine_us`.
  double wall_us_at(uint64_t machine_us) const {
    return static_cast<double>(machine_us) + live_offset_us_;
  }
  // The lesson's moment on the screen, in ms: the one taken over at, once live.
  double moment_shown_ms() const;

  // A service of the program while the lesson plays: its cost on the lesson's clock, the
  // program held back to the person's moment. False when the person took over meanwhile:
  // the session is live from the moment shown, and the host does what it must for that.
  bool service(pc::Machine& machine, Service what);
  // A delay while the lesson plays: 0 when the lesson took all of it, else the ms still to
  // wait live (taken over during the delay).
  int delay(pc::Machine& machine, int ms);
  // The host's take-over: the program goes on live from the moment shown.
  void take_over();
  // A speaker change at the lesson's `at_us` (see LessonPlayback::heard).
  std::optional<LessonPlayback::Heard> heard(int freq_hz, uint64_t at_us) {
    return playback_->heard(freq_hz, at_us);
  }

  // After the person moved the moment: whether the program shown cannot get there, as the
  // moment is behind it or the lesson left its path, and a fresh program must play from
  // the start. Once true, wants_fresh_program() stays true until the next play().
  bool sought_back();
  bool wants_fresh_program() const { return fresh_wanted_; }

  // The program ended in the lesson: its last picture stays, the host having its turns,
  // until the person seeks back (the host ends it with host::Stop) or takes over.
  void hold_ended(pc::Machine& machine);

 private:
  bool run_to(pc::Machine& machine, uint64_t us);

  LessonPlayback::Hooks& hooks_;
  std::optional<LessonControls> controls_;  // while a lesson is in the player
  std::optional<LessonPlayback> playback_;  // while its program plays the lesson
  MovieRecorder* recorder_ = nullptr;       // the run's, while the lesson plays
  double live_offset_us_;                   // the host's clock ahead of the live machine's
  uint64_t taken_over_us_ = 0;              // the lesson's moment it was taken over at
  bool fresh_wanted_ = false;
};

}  // namespace host
