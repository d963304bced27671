// A movie written as a plain harness script: the pointer's moves and the buttons where the
// program's mouse reads saw them change, each key at the read that first found it waiting,
// the pictures, and a wait to the end. The script drives the harness with input, not
// answers, so it follows the movie only as far as the harness's clock and the program's
// timing agree (README, "Movies and scripts").
#pragma once

#include <string>

#include "host/lesson/movie.h"

namespace host {

// Throws std::runtime_error ("line N: ...") for a picture whose name is not a plain file
// name (host::is_plain_file_name), which a script could not say, or would take as a path.
std::string script_of_movie(const Movie& movie);

}  // namespace host
