// The window program's command line.
#pragma once

#include <string>
#include <string_view>

namespace sdl {

struct Options {
  bool fullscreen = false;  // --fullscreen: start in full screen
  bool mute = false;        // --mute: start with the sound off
  bool help = false;        // --help: print the usage and exit
  bool version = false;     // --version: print the version and exit
  bool verbose = false;     // --verbose: say where the pictures and screen pieces are
  bool keys = false;        // --keys: on-screen keys beside the picture (also on touch screens)
  std::string data_dir;     // --data DIR: read the pictures from DIR
  std::string language;     // --lang CODE: the program's language ("" = the environment's)
  std::string record;       // --record FILE: write the session's input as a harness script
  std::string error;        // set when the command line is not understood
};

Options parse_options(int argc, const char* const* argv);

// What --help prints, for the command named `program`.
std::string usage(std::string_view program);

}  // namespace sdl
