/*
 * Answers the program's reads from the movie, one pass() for each read. `done_` counts the reads
 * answered and `next_` is the first line not yet used; both only move forward. A pass gives out
 * the outputs due, then looks for the end, then takes the line for read done_ + 1 or repeats the
 * last answer of that kind.
 */
#include "host/lesson/player.h"

#include <algorithm>
#include <utility>

#include "host/lesson/messages.h"
#include "host/words.h"
#include "pc/host.h"

namespace host {

MoviePlayer::MoviePlayer(Movie movie, AtEnd at_end) : movie_(std::move(movie)), at_end_(at_end) {
  // A delay read before the movie's first delay line thus repeats zeros instead of diverging.
  last_[static_cast<int>(pc::Read::delay)] = std::array<int, 4>{};
}

void MoviePlayer::outputs_due() {
  while (next_ < movie_.lines.size() && movie_.lines[next_].kind == MovieLine::Kind::output &&
         movie_.lines[next_].at <= done_) {
    if (clock) clock(movie_.lines[next_].ms * 1000);
    if (output) output(movie_.lines[next_]);
    ++next_;
  }
}

// Leaves `next_` at the end, so a second call writes nothing. The clock is not moved for these
// outputs.
void MoviePlayer::finish() {
  while (next_ < movie_.lines.size()) {
    const MovieLine& line = movie_.lines[next_++];
    if (line.kind == MovieLine::Kind::output && output) output(line);
  }
}

// The error is set before the throw, so the host can read it after catching Stop. When holding,
// this returns, and pass() must return at once too.
void MoviePlayer::diverge(const std::string& why) {
  error_ = why;
  if (at_end_ == AtEnd::stop) throw Stop{kDiverged};
  held_ = true;
}

// With 7 reads done, an answer line at 8 gives its time; one at 12 gives nothing, since read 8
// repeats an earlier answer.
std::optional<uint64_t> MoviePlayer::next_line_us() const {
  if (held_ || next_ == movie_.lines.size()) return std::nullopt;
  const MovieLine& line = movie_.lines[next_];
  const bool next_read =
      line.kind == MovieLine::Kind::end ? line.at <= done_ : line.at == done_ + 1;
  if (line.kind == MovieLine::Kind::output || !next_read) return std::nullopt;
  return line.ms * 1000;
}

void MoviePlayer::pass(pc::Answer& answer) {
  if (held_) return;
  outputs_due();
  const bool at_end =
      next_ == movie_.lines.size() || movie_.lines[next_].kind == MovieLine::Kind::end;
  if (at_end && (next_ == movie_.lines.size() || movie_.lines[next_].at <= done_)) {
    if (next_ < movie_.lines.size() && clock) clock(movie_.lines[next_].ms * 1000);
    finish();
    if (at_end_ == AtEnd::stop) throw Stop{kStoppedAtEnd};
    held_ = true;
    return;
  }
  // A reference, so a new line's answer is kept for later repeats. Keys are never repeated: each
  // needs its own line.
  std::optional<std::array<int, 4>>& last = last_[static_cast<int>(answer.read)];
  const MovieLine& line = movie_.lines[next_];
  if (line.kind == MovieLine::Kind::answer && line.at == done_ + 1) {
    if (line.answer.read != answer.read) {
      diverge(at_line(line.line_number, lesson_message::read_where_the_movie_has(
                                            read_word(answer.read), read_word(line.answer.read))));
      return;
    }
    if (clock) clock(line.ms * 1000);
    last = line.answer.value;
    ++next_;
  } else if (!last || answer.read == pc::Read::key) {
    diverge(at_line(line.line_number,
                    lesson_message::read_the_movie_has_no_answer_for(read_word(answer.read))));
    return;
  }
  // What the movie keeps of the answer; the rest (the seconds of a time) as the replay has it.
  std::copy_n(last->begin(), form_of(answer.read).values, answer.value.begin());
  // Counted only once answered; a read that diverged is not.
  ++done_;
}

}  // namespace host
