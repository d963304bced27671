// The options every program on a real disk takes, read alike by each: --lang CODE,
// --data DIR, --record FILE, --verbose (-v), --help (-h) and --version. A program reads its
// command line with read_options: its own options first, then these. Every value is
// std::optional (absent when not given), each may be given once, and what is not understood
// is thrown as host::bad_command_line.
#pragma once

#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "host/command_line.h"

namespace host {

struct RunOptions {
  std::optional<std::string> language;  // --lang CODE
  std::optional<std::string> data;      // --data DIR: read the pictures from DIR
  std::optional<std::string> record;    // --record FILE: write the session's movie
  bool verbose = false;                 // --verbose: say where the files are
  bool help = false;                    // --help: print the usage and exit
  bool version = false;                 // --version: print the version and exit

  // The language the run speaks: Spanish unless --lang says otherwise (the lesson is a
  // Spanish one: the environment's language settings do not change it).
  std::string language_or_spanish() const { return language.value_or("es"); }
};

struct ProgramOptions {
  std::string_view program;                    // the command's name, in what it prints
  bool (*is_language)(std::string_view code);  // whether --lang's value is one it speaks
  std::span<const KnownOption> own = {};       // the program's own options, if any
  // Takes one of the program's own options; throws bad_command_line for a value it refuses.
  std::function<void(const GivenOption&)> take_own = {};
};

// Reads argv[1..argc-1] into `run` and, through `take_own`, the program's own options.
void read_options(int argc, const char* const* argv, const ProgramOptions& program,
                  RunOptions& run);

// An option's value given twice, or a value missing, refused alike in every program.
void take_once(std::optional<std::string>& into, const GivenOption& given,
               std::string_view program);

}  // namespace host
