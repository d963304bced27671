// The harness's command line.
#pragma once

#include <optional>
#include <string>

namespace headless {

struct Options {
  std::optional<std::string> script, log, data, out, language;
  std::optional<std::string> record, gif, wav;  // the session's own outputs
  std::optional<long> grace_ms, fps, scale, from_ms, to_ms;
  bool verbose = false, help = false, version = false;
  std::string error;  // set when the command line is not understood
};

Options parse_options(int argc, const char* const* argv);

// The usage line, and what --help prints.
extern const char* const kUsage;
std::string help_text();

}  // namespace headless
