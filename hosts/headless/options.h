// The harness's command line.
#pragma once

#include <optional>
#include <string>

namespace headless {

constexpr const char* kProgram = "trivanta-headless";  // the command's name, in what it prints

struct Options {
  std::optional<std::string> script, log, data, out, language;
  std::optional<std::string> record, gif, wav;  // the session's own outputs
  std::optional<std::string> export_script;     // a movie's plain script form
  std::optional<long> grace_ms, fps, scale, from_ms, to_ms;
  bool verbose = false, help = false, version = false;
  std::string error;  // set when the command line is not understood
};

Options parse_options(int argc, const char* const* argv);

}  // namespace headless
