// Writing a movie as the session goes (the format is in format.h).
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>

#include "host/lesson/format.h"
#include "pc/tape.h"

namespace host {

// Writes a movie of everything that crosses the tape: the machine's answers, and the
// pictures the host takes (output()). With an inner tape (a movie being played), the
// answers are those the inner tape gives.
class MovieRecorder : public pc::Tape {
 public:
  explicit MovieRecorder(pc::Tape* inner = nullptr) : inner_(inner) {}
  // From now on the answers are those `inner` gives (nullptr: the machine's own), in the
  // same movie: a lesson played and then taken over live is one session.
  void set_inner(pc::Tape* inner) { inner_ = inner; }
  void pass(pc::Answer& answer) override;
  bool plays() const override { return inner_ && inner_->plays(); }
  // A picture the host took now (`command` is shot, dump or dac).
  void output(uint64_t us, const std::string& command, const std::string& file);
  // The movie so far, ended at `end_us`.
  std::string text(uint64_t end_us) const;
  uint64_t reads() const { return reads_; }

 private:
  void write(uint64_t us, const std::string& what);

  pc::Tape* inner_;
  std::string lines_;
  uint64_t reads_ = 0;          // crossings so far
  uint64_t reads_written_ = 0;  // crossings the lines so far account for
  std::array<std::optional<std::array<int, 4>>, 6> last_{};  // the last answer of each kind
};

}  // namespace host
