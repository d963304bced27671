// The window program's command line.
#pragma once

#include <string>

namespace sdl {

struct Options {
  bool fullscreen = false;  // --fullscreen: start in full screen
  bool mute = false;        // --mute: start with the sound off
  bool help = false;        // --help: print the usage and exit
  bool version = false;     // --version: print the version and exit
  std::string error;        // set when the command line is not understood
};

Options parse_options(int argc, const char* const* argv);

// What --help prints.
std::string usage();

}  // namespace sdl
