// The window program's command line: the run options every program takes
// (host/run_options.h) and the window's own.
#pragma once

#include <optional>
#include <string>

#include "host/run_options.h"

namespace sdl {

constexpr const char* kProgram = "trivanta";  // the command's name, in what it prints

struct Options : host::RunOptions {
  bool fullscreen = false;  // --fullscreen: start in full screen
  bool mute = false;        // --mute: start with the sound off
  bool keys = false;        // --keys: on-screen keys beside the picture (also on touch screens)
  bool code = false;        // --code: the list's code beside the picture
  std::optional<std::string> play;  // --play FILE: a recorded lesson in the player
};

// Throws host::bad_command_line for what it does not understand.
Options parse_options(int argc, const char* const* argv);

}  // namespace sdl
