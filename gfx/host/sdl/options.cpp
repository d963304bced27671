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
    } else if (arg == "--verbose" || arg == "-v") {
      options.verbose = true;
    } else if (arg == "--data" || arg.starts_with("--data=")) {
      bool joined = arg.starts_with("--data=");
      if (!joined && i + 1 >= argc) {
        options.error = "--data needs a directory";
        break;
      }
      options.data_dir = joined ? std::string(arg.substr(7)) : argv[++i];
      if (options.data_dir.empty()) {
        options.error = "--data needs a directory";
        break;
      }
    } else {
      options.error = "unknown option '" + std::string(arg) + "'";
      break;
    }
  }
  return options;
}

std::string usage(std::string_view program) {
  return "usage: " + std::string(program) +
         " [--fullscreen] [--mute] [--data DIR] [--verbose]\n"
         "An educational program about linked lists, in a window.\n"
         "\n"
         "  -f, --fullscreen  start in full screen\n"
         "      --mute        start with the sound off\n"
         "      --data DIR    read the pictures from DIR\n"
         "  -v, --verbose     say where the pictures and the screen pieces are\n"
         "  -h, --help        print this help and exit\n"
         "      --version     print the version and exit\n"
         "\n"
         "Keys of the window (the program never sees them):\n"
         "  F11, Alt+Enter    full screen on and off\n"
         "  F2                sound off and on\n"
         "  Ctrl+C            end the program\n"
         "\n"
         "The pictures are read from the current directory when it holds them, else from\n"
         "the installed ones (../share/trivanta beside the program). Screen pieces go into\n"
         "the current directory only when the pictures are read from there, else into a\n"
         "private directory of the run under $XDG_RUNTIME_DIR or $TMPDIR or /tmp, removed\n"
         "at the end.\n";
}

}  // namespace sdl
