// The steps every program on a real disk takes between reading its command line and
// starting the machine, worded alike in each: --help and --version answered, the run's
// directories chosen and said under --verbose, a warning when its screen pieces cannot be
// written, and, for a person's window, one naming the pictures that are missing.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "host/directories.h"
#include "host/run_options.h"

namespace host {

// Prints the usage (in the run's language) for --help or the version for --version on
// stdout; true when it did, and the run ends there with exit code 0.
bool answered_help_or_version(std::string_view program, const RunOptions& options,
                              std::string (*help_text)(std::string_view language));

// Chooses where the run reads its pictures (`data_files`, from --data or the directories
// prepare_directories tries) and writes its pieces, and says on stderr what a person must know.
RunDirectories prepare_run(std::string_view program, const RunOptions& options,
                           const std::vector<std::string>& data_files, const char* argv0);

// The program still runs without its pictures, but a person would see almost nothing: a
// warning names them and says how to start it.
void warn_of_missing_pictures(std::string_view program, const RunDirectories& dirs);

}  // namespace host
