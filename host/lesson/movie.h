// A movie of a session: what each read of the mouse, the keyboard and the clock answered,
// in the program's own order, as the machine's boundary saw it (pc::Tape). Played in the
// harness, it takes the program along the very same path whatever host recorded it.
//
// The text, version 1:
//
//   trivanta-movie 1
//   # comments
//   MS SKIP READ ANSWER...   SKIP reads answered as the last read of their kind did, then
//                            READ answered ANSWER, at MS ms of the machine's clock:
//                              mouse BUTTONS X Y | kbhit 0|1 | getch CODE | port BYTE |
//                              time HOUR MINUTE (a time of day read: the program
//                              steers by these; a replay has its own seconds)
//   MS SKIP shot|dump|dac FILE   after SKIP more reads, a picture of the screen (as the
//                            harness's script commands of the same names)
//   MS SKIP end              after SKIP more reads the session ended (the program ended
//                            there, or was stopped at its next read)
//
// Only changes take a line: a program polling an unchanged mouse for minutes adds one
// number. Each key read (getch) has its own line, so that a key pressed twice stays two.
// A delay answers nothing and never takes a line, but counts as a read. After the end
// line, and anywhere else, an output may stand without MS and SKIP ("dump end.bin"): it is
// written at that point (after the end: when the session ends).
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "pc/tape.h"

namespace host {

constexpr std::string_view kMovieMagic = "trivanta-movie";
constexpr int kMovieVersion = 1;

struct MovieLine {
  enum class Kind { answer, output, end } kind = Kind::answer;
  uint64_t ms = 0;
  uint64_t at = 0;  // answer: its read's number (from 1); output, end: the reads before it
  pc::Answer answer;
  std::string command, file;  // an output's
  int line_number = 0;        // in the text, for messages
};

struct Movie {
  std::vector<MovieLine> lines;
};

// Whether `text` is a movie (its first line names the format), not a script.
bool is_movie(std::string_view text);
// Throws std::runtime_error "line N: ..." for a text that is not a movie of this version.
Movie parse_movie(const std::string& text);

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

// The word a movie gives a read ("mouse", "kbhit", ...).
std::string_view read_word(pc::Read read);

}  // namespace host
