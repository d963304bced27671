#include "host/lesson/writer.h"

#include <algorithm>

namespace host {

void MovieRecorder::write(uint64_t us, const std::string& what) {
  lines_ +=
      std::to_string(us / 1000) + " " + std::to_string(reads_ - reads_written_) + " " + what + "\n";
  reads_written_ = reads_;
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

std::string MovieRecorder::text(uint64_t end_us) const {
  MovieRecorder ended = *this;
  ended.write(end_us, "end");
  return std::string(kMovieMagic) + " " + std::to_string(kMovieVersion) +
         "\n"
         "# Recorded by Trivanta: what each read of the mouse, the keyboard and the clock\n"
         "# answered, in the program's order. \"MS N READ ANSWER\": N reads answered as the\n"
         "# last of their kind did, then READ answered ANSWER at MS ms. trivanta-headless\n"
         "# --script plays it.\n" +
         ended.lines_;
}

}  // namespace host
