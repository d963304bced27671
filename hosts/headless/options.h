// The harness's command line: the run options every program takes
// (host/run_options.h) and the harness's own.
#pragma once

#include <optional>
#include <string>

#include "host/run_options.h"

namespace headless {

constexpr const char* kProgram = "trivanta-headless";  // the command's name, in what it prints

struct Options : host::RunOptions {
  std::optional<std::string> script, log, out;
  std::optional<std::string> gif, wav;       // the session's own outputs, with --record
  std::optional<std::string> export_script;  // a movie's plain script form
  std::optional<long> grace_ms, fps, scale, from_ms, to_ms;
  bool code = false;  // the list's code events, in the log
};

// Throws host::bad_command_line for what it does not understand.
Options parse_options(int argc, const char* const* argv);

}  // namespace headless
