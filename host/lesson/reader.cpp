#include "host/lesson/reader.h"

#include <charconv>
#include <optional>
#include <stdexcept>

namespace host {

namespace {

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
    if (i > start) words.push_back(line.substr(start, i - start));
  }
  return words;
}

// The rest of the line from word `n` on, for a file name with spaces.
std::string rest_from(std::string_view line, std::string_view word) {
  return std::string(line.substr(static_cast<size_t>(word.data() - line.data())));
}

[[noreturn]] void refuse(int line, const std::string& why) {
  throw std::runtime_error("line " + std::to_string(line) + ": " + why);
}

}  // namespace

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
    m.ms = ms;
    size_t first = 0;  // the word that says what the line is
    if (number(w[0])) {
      std::optional<uint64_t> skip = w.size() > 1 ? number(w[1]) : std::nullopt;
      if (!skip || w.size() < 3) refuse(n, "expected MS SKIP READ ...");
      if (*number(w[0]) < ms) refuse(n, "the time runs back (" + std::string(w[0]) + " ms)");
      m.ms = ms = *number(w[0]);
      at += *skip;
      first = 2;
    }
    const std::string_view what = w[first];
    if (ended && !(is_output(what) && first == 0))
      refuse(n, "only shot, dump or dac may follow the end");
    if (is_output(what)) {
      if (w.size() < first + 2) refuse(n, std::string(what) + " needs a file name");
      m.kind = MovieLine::Kind::output;
      m.command = what;
      m.file = rest_from(line, w[first + 1]);
      m.at = at;
    } else if (what == "end" && first == 2) {
      if (w.size() != 3) refuse(n, "end takes nothing more");
      m.kind = MovieLine::Kind::end;
      m.at = at;
      ended = true;
    } else {
      const ReadForm* form = form_named(what);
      if (!form || first == 0) refuse(n, "unknown line \"" + std::string(line) + "\"");
      if (static_cast<int>(w.size() - first - 1) != form->values)
        refuse(n, std::string(what) + " takes " + std::to_string(form->values) + " numbers");
      m.answer.read = form->read;
      for (int i = 0; i < form->values; ++i) {
        std::optional<uint64_t> v = number(w[first + 1 + i]);
        if (!v || *v > static_cast<uint64_t>(form->max[i]))
          refuse(n,
                 "bad " + std::string(what) + " answer \"" + std::string(w[first + 1 + i]) + "\"");
        m.answer.value[i] = static_cast<int>(*v);
      }
      m.at = ++at;
    }
    movie.lines.push_back(std::move(m));
  }
  if (n == 0) refuse(1, "empty, not a movie");
  return movie;
}

}  // namespace host
