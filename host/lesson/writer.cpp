/*
 * Writes a session down as lines of text, kept in memory or handed to a sink as they come. Reads
 * arrive at pass(), which writes a line only for a key or when the kept values differ from the
 * last of their kind; other reads are just counted. write() puts that count into the next line,
 * whatever its kind, so that a replay can tell which read the line belongs to.
 */
#include "host/lesson/writer.h"

#include <algorithm>

namespace host {

MovieRecorder::MovieRecorder(MovieSink* sink, pc::Tape* inner)
    : inner_(inner), streamed_(true), sink_(sink) {
  if (sink_) sink_->take(header());
}

std::string MovieRecorder::header() {
  return std::string(kMovieMagic) + " " + std::to_string(kMovieVersion) +
         "\n"
         "# Recorded by Trivanta: what each read of the mouse, the keyboard and the clock\n"
         "# answered, in the program's order. \"MS N READ ANSWER\": N reads answered as the\n"
         "# last of their kind did, then READ answered ANSWER at MS ms. trivanta-headless\n"
         "# --script plays it.\n";
}

void MovieRecorder::write(uint64_t us, const std::string& what) {
  if (ended_) return;
  // After one written mouse read and three equal ones, reads_ is 4 and reads_written_ is 1, so a
  // key 65 at 2500000 µs gives "2500 3 getch 65".
  const std::string line =
      std::to_string(us / 1000) + " " + std::to_string(reads_ - reads_written_) + " " + what + "\n";
  reads_written_ = reads_;
  if (!streamed_)
    memory_ += line;
  else if (sink_)
    sink_->take(line);
}

void MovieRecorder::pass(pc::Answer& answer) {
  if (inner_) inner_->pass(answer);
  const ReadForm& form = form_of(answer.read);
  std::array<int, 4> kept{};  // what the movie keeps of the answer
  std::copy_n(answer.value.begin(), form.values, kept.begin());
  std::optional<std::array<int, 4>>& last = last_[static_cast<int>(answer.read)];
  if (answer.read == pc::Read::delay) last = kept;  // a delay answers nothing
  // A key read always has its line: two presses of one key are two answers.
  if (last == kept && answer.read != pc::Read::key) {
    ++reads_;
    return;
  }
  last = kept;
  std::string what(form.word);
  for (int i = 0; i < form.values; ++i) {
    what += ' ';
    what += std::to_string(answer.value[i]);
  }
  write(answer.us, what);  // the reads before this one
  ++reads_written_;
  ++reads_;
}

void MovieRecorder::output(uint64_t us, const std::string& command, const std::string& file) {
  write(us, command + " " + file);
}

void MovieRecorder::end(uint64_t end_us) {
  write(end_us, "end");
  ended_ = true;
}

std::string MovieRecorder::text(uint64_t end_us) const {
  if (streamed_) return "";
  // Ended on a copy, so that the recording itself can go on.
  MovieRecorder ended = *this;
  ended.end(end_us);
  return ended.memory_;
}

}  // namespace host
