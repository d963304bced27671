// Reading a movie's text (the format is in format.h) within the bounds of a real session
// (limits.h).
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "host/lesson/format.h"

namespace host {

// Whether `text` is a movie (its first line names the format), not a script.
bool is_movie(std::string_view text);
// The movie in `text`, or why it is refused: "line N: ..." (one line, the text quoted
// safely) for a text that is not a movie of this version or holds what no session could (a
// time past kLongestLessonMs, more reads than most_reads_by its time, a picture line whose
// file is not a plain file name). A text cut off before its end line is a movie whose
// `ended` is false; the caller says so. Throws nothing (the page cannot catch).
struct MovieReading {
  std::optional<Movie> movie;
  std::string refusal;
};
MovieReading read_movie(std::string_view text);
// read_movie for hosts that catch: the movie, or std::runtime_error with the refusal.
Movie parse_movie(std::string_view text);

}  // namespace host
