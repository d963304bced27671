/*
 * Reads the command line into an Options value and holds the help text. Plain flags are compared
 * one by one, while options with a value go through a table that says which field each one fills.
 * Nothing is printed here: the first argument not understood sets the error field and ends the
 * reading, and the caller decides what to do with it.
 */
#include "gfx/host/sdl/options.h"

#include <string_view>

namespace sdl {

namespace {

// The options that take a value, given as --NAME VALUE or --NAME=VALUE.
struct ValuedOption {
  // The name includes its dashes, since it is compared with the argument as typed.
  std::string_view name;
  std::string Options::*value;
};
// Each row points to a string member of Options, so another option with a value needs only a row
// here, besides its field and its help text.
constexpr ValuedOption kValuedOptions[] = {
    {"--data", &Options::data_dir}, {"--lang", &Options::language}, {"--record", &Options::record}};

// Accepts the bare name or the name followed by '='. The prefix alone would not do: "--database"
// starts with "--data" but is no option. The length is tested first so that the character after
// the name exists when it is read.
const ValuedOption* valued_option(std::string_view arg) {
  for (const ValuedOption& o : kValuedOptions)
    if (arg == o.name ||
        (arg.starts_with(o.name) && arg.size() > o.name.size() && arg[o.name.size()] == '='))
      return &o;
  return nullptr;
}

}  // namespace

// Reading starts after the program's name. Flags may come in any order, and of a repeated option
// with a value the last one stands.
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
    } else if (arg == "--keys") {
      options.keys = true;
    } else if (const ValuedOption* o = valued_option(arg)) {
      // A reference to the chosen field of this Options, so assigning to it stores the option.
      std::string& value = options.*(o->value);
      // A longer argument must be the '=' form, as valued_option matched it: "--data=pics" has 11
      // characters against 6, and the value starts at 7. The separate form takes the next argument
      // whatever it looks like, so "--data --mute" names a directory "--mute", and ++i keeps it
      // from being read again as an option.
      if (arg.size() > o->name.size())
        value = std::string(arg.substr(o->name.size() + 1));
      else if (i + 1 < argc)
        value = argv[++i];
      // "--data=" ends here, as does an empty argument after the name; an empty value could not be
      // told from an option not given.
      if (value.empty()) {
        options.error = std::string(o->name) + " needs a value";
        break;
      }
    } else {
      options.error = "unknown option '" + std::string(arg) + "'";
      // Options read before this point stay set, but the caller looks at the error first.
      break;
    }
  }
  return options;
}

// The name appears only in the first line; the rest is fixed text that has to be kept in step with
// parse_options by hand.
std::string usage(std::string_view program) {
  return "usage: " + std::string(program) +
         " [--fullscreen] [--mute] [--keys] [--lang es|en] [--data DIR] [--record FILE]\n"
         "       [--verbose]\n"
         "An educational program about linked lists, in a window.\n"
         "\n"
         "  -f, --fullscreen  start in full screen\n"
         "      --mute        start with the sound off\n"
         "      --keys        show large ESC, arrow and Enter keys beside the picture (shown\n"
         "                    by themselves on a touch screen)\n"
         "      --lang CODE   the program's language: es (Spanish, the default) or en\n"
         "                    (English); without it, the language settings of the\n"
         "                    environment (LANGUAGE, LC_ALL, LC_MESSAGES, LANG) choose\n"
         "      --data DIR    read the pictures from DIR\n"
         "      --record FILE write what you do as a script that trivanta-headless plays\n"
         "                    again (and turns into a GIF with --gif, a WAV with --wav)\n"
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
