#include "host/lesson/reader.h"

#include <charconv>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "host/lesson/limits.h"
#include "host/lesson/messages.h"
#include "host/words.h"

namespace host {

namespace {

namespace says = lesson_message;

bool all_digits(std::string_view word) {
  if (word.empty()) return false;
  for (const char c : word)
    if (c < '0' || c > '9') return false;
  return true;
}

// The number a word of digits writes, when it is at most `largest`.
std::optional<uint64_t> number_upto(std::string_view word, uint64_t largest) {
  uint64_t n = 0;
  if (!all_digits(word)) return std::nullopt;
  auto [end, ec] = std::from_chars(word.data(), word.data() + word.size(), n);
  if (ec != std::errc() || end != word.data() + word.size() || n > largest) return std::nullopt;
  return n;
}

std::vector<std::string_view> words_of(std::string_view line) {
  std::vector<std::string_view> words;
  size_t i = 0;
  while (i < line.size()) {
    while (i < line.size() && (line[i] == ' ' || line[i] == '\t')) ++i;
    size_t start = i;
    while (i < line.size() && line[i] != ' ' && line[i] != '\t') ++i;
    if (i > start) words.push_back(line.substr(start, i - start));
  }
  return words;
}

// The rest of the line from `word` on, without the blanks at its end: a picture's name.
std::string_view rest_from(std::string_view line, std::string_view word) {
  std::string_view rest = line.substr(static_cast<size_t>(word.data() - line.data()));
  while (rest.ends_with(' ') || rest.ends_with('\t')) rest.remove_suffix(1);
  return rest;
}

// The reader's state between lines: the time and the reads so far, whether the end came,
// and why the text is refused. A line is read into a copy, so that a cut-off last line can
// be left out whole. Nothing here throws: the page, which reads lessons too, cannot catch.
struct Reading {
  uint64_t at = 0, ms = 0;
  bool ended = false;
  std::string refusal;

  std::nullopt_t refuse(int line, const std::string& why) {
    refusal = at_line(line, why);
    return std::nullopt;
  }

  // The line's record, or nothing: for a blank line or a comment, or with `refusal` set
  // for a bad line.
  std::optional<MovieLine> take(std::string_view line, int n) {
    std::vector<std::string_view> w = words_of(line);
    if (w.empty() || w[0].starts_with('#')) return std::nullopt;
    MovieLine m;
    m.line_number = n;
    m.ms = ms;
    size_t first = 0;  // the word that says what the line is
    uint64_t reads = at;
    if (all_digits(w[0])) {
      const std::optional<uint64_t> line_ms = number_upto(w[0], kLongestLessonMs);
      if (!line_ms) return refuse(n, says::later_than_a_lesson(w[0]));
      if (w.size() < 3 || !all_digits(w[1])) return refuse(n, says::expected_line());
      const std::optional<uint64_t> skip = number_upto(w[1], kMostReads);
      if (!skip) return refuse(n, says::skip_too_long(w[1]));
      if (*line_ms < ms) return refuse(n, says::time_runs_back(*line_ms));
      m.ms = *line_ms;
      reads += *skip;  // both at most kMostReads: no wrap
      first = 2;
    }
    const std::string_view what = w[first];
    if (ended && !(is_output(what) && first == 0))
      return refuse(n, says::only_pictures_after_end());
    if (is_output(what)) {
      if (w.size() < first + 2) return refuse(n, says::needs_file_name(what));
      const std::string_view name = rest_from(line, w[first + 1]);
      if (!is_plain_file_name(name)) return refuse(n, says::not_plain_name(what, name));
      m.kind = MovieLine::Kind::output;
      m.command = what;
      m.file = name;
    } else if (what == "end" && first == 2) {
      if (w.size() != 3) return refuse(n, says::end_takes_nothing());
      m.kind = MovieLine::Kind::end;
    } else {
      const ReadForm* form = form_named(what);
      if (!form || first == 0) return refuse(n, says::unknown_line(line));
      if (static_cast<int>(w.size() - first - 1) != form->values)
        return refuse(n, says::takes_numbers(what, form->values));
      m.answer.read = form->read;
      for (int i = 0; i < form->values; ++i) {
        const std::optional<uint64_t> v =
            number_upto(w[first + 1 + i], static_cast<uint64_t>(form->max[i]));
        if (!v) return refuse(n, says::bad_answer(what, w[first + 1 + i]));
        m.answer.value[i] = static_cast<int>(*v);
      }
      ++reads;
    }
    if (reads > most_reads_by(m.ms)) return refuse(n, says::more_reads_than_a_session(reads, m.ms));
    m.at = reads;
    at = reads;
    ms = m.ms;
    ended = ended || m.kind == MovieLine::Kind::end;
    return m;
  }
};

}  // namespace

bool is_movie(std::string_view text) { return text.starts_with(kMovieMagic); }

MovieReading read_movie(std::string_view text) {
  MovieReading result;
  if (text.empty()) {
    result.refusal = at_line(1, says::empty());
    return result;
  }
  Movie movie;
  // Line by line without a string stream, so that a page that plays movies takes in no
  // stream library.
  Reading reading;
  size_t next_line = 0;
  int n = 0;
  while (next_line < text.size()) {
    const size_t newline = text.find('\n', next_line);
    const bool whole = newline != std::string_view::npos;
    std::string_view line =
        text.substr(next_line, whole ? newline - next_line : std::string_view::npos);
    next_line = whole ? newline + 1 : text.size();
    ++n;
    if (line.ends_with('\r')) line.remove_suffix(1);
    if (n == 1) {
      const std::string wanted = std::string(kMovieMagic) + " " + std::to_string(kMovieVersion);
      if (line != wanted) {
        result.refusal = at_line(1, says::not_this_version(line));
        return result;
      }
      movie.last_line = 1;
      continue;
    }
    if (!whole && !reading.ended) {
      // A recording cut off here: its last part of a line counts only as a whole end line.
      Reading tried = reading;
      std::optional<MovieLine> m = tried.take(line, n);
      if (m && m->kind == MovieLine::Kind::end) {
        movie.lines.push_back(std::move(*m));
        reading = tried;
        movie.last_line = n;
      }
      break;
    }
    std::optional<MovieLine> m = reading.take(line, n);
    if (!reading.refusal.empty()) {
      result.refusal = reading.refusal;
      return result;
    }
    if (m) movie.lines.push_back(std::move(*m));
    movie.last_line = n;
  }
  movie.ended = reading.ended;
  result.movie = std::move(movie);
  return result;
}

Movie parse_movie(std::string_view text) {
  MovieReading reading = read_movie(text);
  if (!reading.movie) throw std::runtime_error(reading.refusal);
  return std::move(*reading.movie);
}

}  // namespace host
