// Playing a movie read for read (the format is in format.h).
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "host/lesson/format.h"
#include "pc/tape.h"

namespace host {

// Plays a movie: each read gets the recorded answer. The host sets the clock forward to
// each line's time (clock) and writes its outputs (output). At the end the player stops
// the program (host::Stop, kStoppedAtEnd); when the program reads what the movie does not
// have there, it stops it with kDiverged and error() says where. A player that holds
// (AtEnd::hold, for a host that cannot unwind the program with an exception) throws
// nothing: from the end, or the read that left the path, on it is held(), every read keeps
// the answer the machine gave, and the host stops asking the program to go on.
class MoviePlayer : public pc::Tape {
 public:
  static constexpr int kStoppedAtEnd = 3;
  static constexpr int kDiverged = 2;
  enum class AtEnd { stop, hold };

  explicit MoviePlayer(Movie movie, AtEnd at_end = AtEnd::stop);
  std::function<void(uint64_t us)> clock;
  std::function<void(const MovieLine&)> output;

  void pass(pc::Answer& answer) override;
  bool plays() const override { return true; }
  // The program ended by itself: the outputs left are written now.
  void finish();
  const std::string& error() const { return error_; }
  bool held() const { return held_; }
  // The time the movie's next read is answered at, when the very next read has a line of
  // its own (or is the end): the moment a host playing in real time waits for before it.
  std::optional<uint64_t> next_line_us() const;

 private:
  void outputs_due();
  // Stops the program (AtEnd::stop) or holds the player.
  void diverge(const std::string& why);

  Movie movie_;
  AtEnd at_end_;
  bool held_ = false;
  size_t next_ = 0;
  uint64_t done_ = 0;
  std::array<std::optional<std::array<int, 4>>, 6> last_{};
  std::string error_;
};

}  // namespace host
