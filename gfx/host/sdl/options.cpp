#include "gfx/host/sdl/options.h"

#include <string_view>

namespace sdl {

Options parse_options(int argc, const char* const* argv) {
  Options options;
  for (int i = 1; i < argc; ++i) {
    std::string_view arg = argv[i];
    if (arg == "--fullscreen" || arg == "-f") {
      options.fullscreen = true;
    } else if (arg == "--mute") {
      options.mute = true;
    } else if (arg == "--help" || arg == "-h") {
      options.help = true;
    } else if (arg == "--version") {
      options.version = true;
    } else {
      options.error = "unknown option '" + std::string(arg) + "'";
      break;
    }
  }
  return options;
}

std::string usage() {
  return "usage: enlaces [--fullscreen] [--mute]\n"
         "An educational program about linked lists, in a window.\n"
         "\n"
         "  -f, --fullscreen  start in full screen\n"
         "      --mute        start with the sound off\n"
         "  -h, --help        print this help and exit\n"
         "      --version     print the version and exit\n"
         "\n"
         "Keys of the window (the program never sees them):\n"
         "  F11, Alt+Enter    full screen on and off\n"
         "  F2                sound off and on\n"
         "  Ctrl+C            end the program\n"
         "\n"
         "Run it from the folder that holds its pictures (build/run, or ./run.sh).\n";
}

}  // namespace sdl
