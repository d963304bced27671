// The command line, read the same way by both programs (getopt_long, which the WebAssembly
// C library has too): -h, --name=value and --name value, unambiguous abbreviations of long
// names, `--` ending the options. Each program gives its own table of options; the checks
// of the values stay with the program.
#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace host {

constexpr int kBadCommandLine = 2;  // the exit code for a command line not understood

struct KnownOption {
  const char* name;  // the long name, without the dashes
  char short_name;   // 0 for none
  bool takes_value;
};

struct GivenOption {
  const KnownOption* known;  // which of the known options it is
  std::string value;         // "" for an option without a value
};

struct CommandLine {
  std::vector<GivenOption> options;  // in the order given
  std::string error;                 // set when the command line is not understood
};

// Reads argv[1..argc-1] against `known`. Neither program takes operands, so one is an
// error, also after `--`. argv itself is left as it was.
CommandLine parse_command_line(int argc, const char* const* argv,
                               std::span<const KnownOption> known);

// What --version prints.
std::string version_text(std::string_view program);

}  // namespace host
