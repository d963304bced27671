// Reading a movie's text (the format is in format.h).
#pragma once

#include <string>
#include <string_view>

#include "host/lesson/format.h"

namespace host {

// Whether `text` is a movie (its first line names the format), not a script.
bool is_movie(std::string_view text);
// Throws std::runtime_error "line N: ..." for a text that is not a movie of this version.
Movie parse_movie(const std::string& text);

}  // namespace host
