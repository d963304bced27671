// A recorded lesson played in a host on a real clock (the window, the page): the program
// runs on the lesson's own virtual clock, with the harness's costs for every read, and is
// held back to the moment the person wants shown (PlayControl). Ahead of that moment it
// runs as fast as it can, showing nothing; there it waits, showing the picture and giving
// the host its turns, until the person's moment moves on. A host seeking back plays a
// fresh program from the start.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "host/lesson/movie.h"
#include "pc/machine.h"

namespace host {

// How the person wants the lesson played: the lesson's moment shown at the host's time
// `set_ms`, and from there on `speed` times as fast while playing.
struct PlayControl {
  double moment_ms = 0;
  double set_ms = 0;
  double speed = 1;
  bool playing = false;
  bool take_over = false;  // from the moment shown on, the program goes on live

  // The lesson's moment wanted at the host's time `now_ms`.
  double moment_at(double now_ms) const {
    return playing ? moment_ms + (now_ms - set_ms) * speed : moment_ms;
  }
};

class LessonPlayback {
 public:
  // What the host gives the playback.
  class Hooks {
   public:
    // The host's clock, in ms.
    virtual double wall_ms() const = 0;
    // Shows the machine's picture.
    virtual void show_frame(pc::Machine& machine) = 0;
    // The host's turn, at most `ms` long (0: only a look): its input taken, the person's
    // wishes (the control) changed. Ends early when input came.
    virtual void turn(pc::Machine& machine, int ms) = 0;
    // The lesson stopped for good: at its end (`error` empty) or where the program left the
    // movie's path.
    virtual void held(const std::string& error) = 0;

   protected:
    ~Hooks() = default;
  };

  // Plays `movie`, wished by `control`; the host passes the machine's answers through tape().
  LessonPlayback(Movie movie, const PlayControl& control, Hooks& hooks);
  LessonPlayback(const LessonPlayback&) = delete;
  LessonPlayback& operator=(const LessonPlayback&) = delete;

  pc::Tape& tape() { return player_; }
  // The lesson's clock: the machine's while the lesson plays.
  uint64_t now_us() const { return lesson_us_; }
  bool held() const { return player_.held(); }
  // Where the program left the movie's path, once it has ("" otherwise).
  const std::string& error() const { return player_.error(); }

  // The program's clock goes to `us` (a service's cost or a delay's end); the program waits
  // here as long as the person's moment is behind it. False when the person took over
  // meanwhile: the host goes on live from now_us().
  bool run_to(pc::Machine& machine, uint64_t us);

  // A speaker change the program made at the lesson's `at_us`: the frequency to play and
  // the host's time to play it at, or nothing when it changes nothing heard. Quiet while
  // paused, above twice the speed, and while running ahead to the person's moment.
  struct Heard {
    int freq_hz;
    double at_ms;
  };
  std::optional<Heard> heard(int freq_hz, uint64_t at_us);

 private:
  // Waits until the person's moment is at `us`; false when they took over meanwhile.
  bool pace(pc::Machine& machine, uint64_t us);

  MoviePlayer player_;
  const PlayControl& control_;
  Hooks& hooks_;
  uint64_t lesson_us_ = 0;
  double last_turn_ms_ = 0;  // when the host last had its turn while running ahead
  double horizon_us_ = -1;   // the person's moment when the playback last looked
  unsigned reads_ahead_ = 0;
  int sounding_hz_ = 0;     // what the host plays of the lesson's sound
  bool told_held_ = false;  // the host knows the lesson stopped
};

// What a lesson holds for a player's controls: its length, and the moments the child
// pressed a button or a key (each a step; those at one moment are one), in order.
struct LessonOutline {
  uint64_t end_ms = 0;
  std::vector<uint64_t> inputs_ms;
};
LessonOutline outline_of(const Movie& movie);

}  // namespace host
