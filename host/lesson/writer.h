// Writing a movie as the session goes (the format is in format.h).
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "host/lesson/format.h"
#include "pc/tape.h"

namespace host {

// Where a recorder hands its movie as the session goes: whole lines, each with its newline,
// the header first, each line the moment the read it tells of happened.
class MovieSink {
 public:
  virtual void take(std::string_view lines) = 0;

 protected:
  ~MovieSink() = default;
};

// Writes a movie of everything that crosses the tape: the machine's answers, and the
// pictures the host takes (output()). With an inner tape (a movie being played), the
// answers are those the inner tape gives.
class MovieRecorder : public pc::Tape {
 public:
  // The movie kept in memory, for text(): a host that hands it over when asked (the page's
  // recording, the harness's at the end).
  explicit MovieRecorder(pc::Tape* inner = nullptr) : inner_(inner) { memory_ = header(); }
  // The movie handed to `sink` as it goes (nullptr: to nobody), none of it kept here.
  MovieRecorder(MovieSink* sink, pc::Tape* inner);
  MovieRecorder(const MovieRecorder&) = default;
  MovieRecorder& operator=(const MovieRecorder&) = delete;

  // From now on the answers are those `inner` gives (nullptr: the machine's own), in the
  // same movie: a lesson played and then taken over live is one session.
  void set_inner(pc::Tape* inner) { inner_ = inner; }
  void pass(pc::Answer& answer) override;
  bool plays() const override { return inner_ && inner_->plays(); }
  // A picture the host took now (`command` is shot, dump or dac).
  void output(uint64_t us, const std::string& command, const std::string& file);
  // The session ended cleanly at `end_us`: its end line, after which nothing is written.
  void end(uint64_t end_us);
  // The movie so far, ended at `end_us` (kept in memory only: "" for one handed to a sink).
  std::string text(uint64_t end_us) const;
  uint64_t reads() const { return reads_; }

 private:
  static std::string header();
  void write(uint64_t us, const std::string& what);

  pc::Tape* inner_;
  bool streamed_ = false;  // handed to sink_ rather than kept in memory_
  MovieSink* sink_ = nullptr;
  std::string memory_;
  bool ended_ = false;
  uint64_t reads_ = 0;          // crossings so far
  uint64_t reads_written_ = 0;  // crossings the lines so far account for
  std::array<std::optional<std::array<int, 4>>, 6> last_{};  // the last answer of each kind
};

}  // namespace host
