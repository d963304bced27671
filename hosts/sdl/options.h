// The window program's command line.
#pragma once

#include <string>

namespace sdl {

constexpr const char* kProgram = "trivanta";  // the command's name, in what it prints

struct Options {
  bool fullscreen = false;  // --fullscreen: start in full screen
  bool mute = false;        // --mute: start with the sound off
  bool help = false;        // --help: print the usage and exit
  bool version = false;     // --version: print the version and exit
  bool verbose = false;     // --verbose: say where the pictures and screen pieces are
  bool keys = false;        // --keys: on-screen keys beside the picture (also on touch screens)
  std::string data_dir;     // --data DIR: read the pictures from DIR
  std::string language;     // --lang CODE: "es" or "en" ("" = the environment's)
  std::string record;       // --record FILE: write the session's input as a harness script
  std::string error;        // set when the command line is not understood
};

Options parse_options(int argc, const char* const* argv);

}  // namespace sdl
