/*
 * Parses a movie's text, records one from a session's answers, and plays one back by overwriting
 * the answers a program gets. All three number the reads alike: a repeated answer has no line of
 * its own but still counts. parse_movie() adds up the skips into each line's `at`, and MoviePlayer
 * compares that with done_, the reads answered so far, to choose between the line's answer and the
 * last one of the same kind. When the movie ends or the program leaves its path, the player throws
 * Stop or holds, as at_end_ says.
 */
#include "host/movie.h"

#include <algorithm>
#include <charconv>
#include <stdexcept>
#include <utility>

#include "pc/host.h"

namespace host {

namespace {

struct ReadForm {
  pc::Read read;
  std::string_view word;
  int values;
  std::array<int, 4> max;  // each value is 0 to max
};
// The order must be that of pc::Read, since form_of() uses the enum's value as the index.
constexpr ReadForm kForms[] = {
    {pc::Read::mouse, "mouse", 3, {7, 65535, 65535, 0}},
    {pc::Read::key_check, "kbhit", 1, {1, 0, 0, 0}},
    {pc::Read::key, "getch", 1, {255, 0, 0, 0}},
    {pc::Read::port, "port", 1, {255, 0, 0, 0}},
    // The program steers by the hour and the minute only; a replay answers the seconds
    // from its own clock, and a lesson's movie takes a time line once a minute.
    {pc::Read::time_of_day, "time", 2, {23, 59, 0, 0}},
    {pc::Read::delay, "delay", 0, {}},
};

const ReadForm& form_of(pc::Read read) { return kForms[static_cast<int>(read)]; }

bool is_output(std::string_view word) { return word == "shot" || word == "dump" || word == "dac"; }

// Nothing unless the whole word is digits and fits 64 bits: "12x", "-1" and an empty word all
// fail.
std::optional<uint64_t> number(std::string_view word) {
  uint64_t n = 0;
  auto [end, ec] = std::from_chars(word.data(), word.data() + word.size(), n);
  if (ec != std::errc() || end != word.data() + word.size() || word.empty()) return std::nullopt;
  return n;
}

std::vector<std::string_view> words_of(std::string_view line) {
  std::vector<std::string_view> words;
  size_t i = 0;
  while (i < line.size()) {
    while (i < line.size() && (line[i] == ' ' || line[i] == '\t')) ++i;
    size_t start = i;
    while (i < line.size() && line[i] != ' ' && line[i] != '\t') ++i;
    // Blanks at the end of the line leave start at the line's end, and no empty word is added.
    if (i > start) words.push_back(line.substr(start, i - start));
  }
  return words;
}

// The rest of the line from word `n` on, for a file name with spaces.
std::string rest_from(std::string_view line, std::string_view word) {
  // `word` must be a view into `line` itself, as the offset is the difference of their pointers.
  return std::string(line.substr(static_cast<size_t>(word.data() - line.data())));
}

// Callers rely on this not returning: they go on to read words and numbers that the check before
// has just proved to be there.
[[noreturn]] void refuse(int line, const std::string& why) {
  throw std::runtime_error("line " + std::to_string(line) + ": " + why);
}

}  // namespace

std::string_view read_word(pc::Read read) { return form_of(read).word; }

bool is_movie(std::string_view text) { return text.starts_with(kMovieMagic); }

Movie parse_movie(const std::string& text) {
  Movie movie;
  // Line by line without a string stream, so that a page that plays movies takes in no
  // stream library.
  size_t next_line = 0;
  int n = 0;
  uint64_t at = 0, ms = 0;
  bool ended = false;
  while (next_line < text.size()) {
    const size_t newline = text.find('\n', next_line);
    std::string_view line = std::string_view(text).substr(
        next_line, newline == std::string::npos ? std::string::npos : newline - next_line);
    // A last line without a newline is still parsed, while a newline at the very end starts no
    // further line.
    next_line = newline == std::string::npos ? text.size() : newline + 1;
    ++n;
    if (line.ends_with('\r')) line.remove_suffix(1);
    if (n == 1) {
      const std::string wanted = std::string(kMovieMagic) + " " + std::to_string(kMovieVersion);
      if (line != wanted) {
        std::string why = "\"";  // built by appending: GCC 12 warns wrongly of "x" + ...
        why += line;
        why += "\" is not \"" + wanted + "\": a movie of another version, or not a movie";
        refuse(1, why);
      }
      continue;
    }
    std::vector<std::string_view> w = words_of(line);
    if (w.empty() || w[0].starts_with('#')) continue;
    MovieLine m;
    m.line_number = n;
    // A picture line may come without a time of its own, and then has that of the timed line
    // before it.
    m.ms = ms;
    size_t first = 0;  // the word that says what the line is
    // A first word too large for 64 bits is not a number here, so its line ends up refused as
    // unknown or as following the end.
    if (number(w[0])) {
      std::optional<uint64_t> skip = w.size() > 1 ? number(w[1]) : std::nullopt;
      // Three words at least, so that w[first] exists once first is 2.
      if (!skip || w.size() < 3) refuse(n, "expected MS SKIP READ ...");
      if (*number(w[0]) < ms) refuse(n, "the time runs back (" + std::string(w[0]) + " ms)");
      m.ms = ms = *number(w[0]);
      at += *skip;
      first = 2;
    }
    const std::string_view what = w[first];
    // After the end, only a picture line without time and skip passes, so neither ms nor at can
    // move any more.
    if (ended && !(is_output(what) && first == 0))
      refuse(n, "only shot, dump or dac may follow the end");
    if (is_output(what)) {
      if (w.size() < first + 2) refuse(n, std::string(what) + " needs a file name");
      m.kind = MovieLine::Kind::output;
      m.command = what;
      m.file = rest_from(line, w[first + 1]);
      // A picture is not a read: its `at` is the number of reads that come before it.
      m.at = at;
    } else if (what == "end" && first == 2) {
      if (w.size() != 3) refuse(n, "end takes nothing more");
      m.kind = MovieLine::Kind::end;
      m.at = at;
      ended = true;
    } else {
      const ReadForm* form = nullptr;
      for (const ReadForm& f : kForms)
        if (f.word == what && f.read != pc::Read::delay) form = &f;
      // A read must have its time and skip; the bare word alone, with first still 0, is refused.
      if (!form || first == 0) refuse(n, "unknown line \"" + std::string(line) + "\"");
      if (static_cast<int>(w.size() - first - 1) != form->values)
        refuse(n, std::string(what) + " takes " + std::to_string(form->values) + " numbers");
      m.answer.read = form->read;
      for (int i = 0; i < form->values; ++i) {
        std::optional<uint64_t> v = number(w[first + 1 + i]);
        // The bound comes from an int, so the cast below cannot lose anything.
        if (!v || *v > static_cast<uint64_t>(form->max[i]))
          refuse(n,
                 "bad " + std::string(what) + " answer \"" + std::string(w[first + 1 + i]) + "\"");
        m.answer.value[i] = static_cast<int>(*v);
      }
      // The answer counts itself as well as the skipped reads: with at 1, "2500 3 getch 65" first
      // makes it 4, then 5, so the key is the fifth read.
      m.at = ++at;
    }
    movie.lines.push_back(std::move(m));
  }
  if (n == 0) refuse(1, "empty, not a movie");
  return movie;
}

// ---- recording

void MovieRecorder::write(uint64_t us, const std::string& what) {
  // The second number is the reads since the last line that got none of their own. Four reads with
  // one accounted for give 3.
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
  // Makes the comparison below hold, so a delay is counted but gets no line.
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
  // write() has accounted for the repeats before this read; the read itself is told by the line
  // just written, so both counters move past it.
  ++reads_written_;
  ++reads_;
}

void MovieRecorder::output(uint64_t us, const std::string& command, const std::string& file) {
  write(us, command + " " + file);
}

std::string MovieRecorder::text(uint64_t end_us) const {
  // The end line goes into a copy, so text() can be asked for while the recording goes on.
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

// ---- playing

MoviePlayer::MoviePlayer(Movie movie, AtEnd at_end) : movie_(std::move(movie)), at_end_(at_end) {
  // Delays have no lines in a movie, so their last answer is there from the start; without it the
  // first delay would count as a divergence.
  last_[static_cast<int>(pc::Read::delay)] = std::array<int, 4>{};
}

// Gives out the pictures whose reads have all been answered, before the next read is. The clock is
// set first, so that a picture is taken at its own time.
void MoviePlayer::outputs_due() {
  while (next_ < movie_.lines.size() && movie_.lines[next_].kind == MovieLine::Kind::output &&
         movie_.lines[next_].at <= done_) {
    if (clock) clock(movie_.lines[next_].ms * 1000);
    if (output) output(movie_.lines[next_]);
    ++next_;
  }
}

// Gives out the pictures still left, whatever their `at`, and passes over the end line. The clock
// stays where the caller put it.
void MoviePlayer::finish() {
  while (next_ < movie_.lines.size()) {
    const MovieLine& line = movie_.lines[next_++];
    if (line.kind == MovieLine::Kind::output && output) output(line);
  }
}

// The reason is stored before the throw, so it is set in both modes. When holding, this returns,
// and pass() must then return at once without counting the read.
void MoviePlayer::diverge(const std::string& why) {
  error_ = why;
  if (at_end_ == AtEnd::stop) throw Stop{kDiverged};
  held_ = true;
}

// The time of the next line, but only if the very next read would reach it. With done_ at 1 and
// the next answer at 5, three repeats come first and there is nothing to tell; at done_ 4 its time
// is given.
std::optional<uint64_t> MoviePlayer::next_line_us() const {
  if (held_ || next_ == movie_.lines.size()) return std::nullopt;
  const MovieLine& line = movie_.lines[next_];
  const bool next_read =
      line.kind == MovieLine::Kind::end ? line.at <= done_ : line.at == done_ + 1;
  if (line.kind == MovieLine::Kind::output || !next_read) return std::nullopt;
  return line.ms * 1000;
}

void MoviePlayer::pass(pc::Answer& answer) {
  // Once held, the player leaves the answer as it was passed in.
  if (held_) return;
  outputs_due();
  const bool at_end =
      next_ == movie_.lines.size() || movie_.lines[next_].kind == MovieLine::Kind::end;
  // An end line may still have repeats before it: with its `at` at 7 and done_ at 5, two more
  // reads are answered from last_, and the one after them ends the movie.
  if (at_end && (next_ == movie_.lines.size() || movie_.lines[next_].at <= done_)) {
    if (next_ < movie_.lines.size() && clock) clock(movie_.lines[next_].ms * 1000);
    finish();
    if (at_end_ == AtEnd::stop) throw Stop{kStoppedAtEnd};
    held_ = true;
    return;
  }
  std::optional<std::array<int, 4>>& last = last_[static_cast<int>(answer.read)];
  const MovieLine& line = movie_.lines[next_];
  // This read has a line of its own. Otherwise it is one of the skipped repeats, and the line
  // waits.
  if (line.kind == MovieLine::Kind::answer && line.at == done_ + 1) {
    // Checked before the clock, last_ or next_ changes, so a divergence leaves them as they were.
    if (line.answer.read != answer.read) {
      diverge("line " + std::to_string(line.line_number) + ": the program read " +
              std::string(read_word(answer.read)) + " where the movie has " +
              std::string(read_word(line.answer.read)));
      return;
    }
    if (clock) clock(line.ms * 1000);
    // Kept for the repeats that follow, which are answered from here.
    last = line.answer.value;
    ++next_;
  } else if (!last || answer.read == pc::Read::key) {
    diverge("line " + std::to_string(line.line_number) + ": the program read " +
            std::string(read_word(answer.read)) + " before the movie's line, which has no " +
            "answer for it there");
    return;
  }
  // What the movie keeps of the answer; the rest (the seconds of a time) as the replay has it.
  std::copy_n(last->begin(), form_of(answer.read).values, answer.value.begin());
  // Delays count here too, as they do in recording, or the lines after them would come due at the
  // wrong read.
  ++done_;
}

}  // namespace host
