/*
 * Turns the command line into an Options value, with error set when the line is not understood.
 * Options that take a value are rows of two tables, pairing a spelling with a pointer to the
 * member it fills, so one loop serves them all; the three flags are matched by hand. Numbers go
 * through the script parser's parse_decimal and so follow the same strict form. Checks that
 * involve several options wait until the whole line has been read, because options may come in any
 * order.
 */
#include "gfx/host/headless/options.h"

#include <string_view>

#include "gfx/host/headless/script.h"

namespace headless {

namespace {

struct TextOption {
  std::string_view name;
  std::optional<std::string> Options::*value;
};
constexpr TextOption kTextOptions[] = {
    {"--script", &Options::script}, {"--log", &Options::log},       {"--data", &Options::data},
    {"--out", &Options::out},       {"--lang", &Options::language}, {"--record", &Options::record},
    {"--gif", &Options::gif},       {"--wav", &Options::wav},
};

// Both bounds are inclusive. The wants text ends up in the error message and repeats the bounds in
// words, so change them together: --fps 60 gives "--fps wants frames a second, 1 to 50: 60".
struct NumberOption {
  std::string_view name;
  std::optional<long> Options::*value;
  long min, max;
  const char* wants;
};
constexpr long kDayMs = 86400000;
constexpr NumberOption kNumberOptions[] = {
    {"--grace", &Options::grace_ms, 0, kDayMs, "whole milliseconds, 0 to 86400000"},
    {"--fps", &Options::fps, 1, 50, "frames a second, 1 to 50"},
    {"--scale", &Options::scale, 1, 8, "a whole enlargement, 1 to 8"},
    {"--from", &Options::from_ms, 0, kDayMs, "whole milliseconds, 0 to 86400000"},
    {"--to", &Options::to_ms, 0, kDayMs, "whole milliseconds, 0 to 86400000"},
};

}  // namespace

const char* const kUsage =
    "usage: enlaces-headless --script FILE [--log FILE] [--grace MS] [--lang es|en]\n"
    "                        [--data DIR] [--out DIR] [--verbose] [--record FILE]\n"
    "                        [--gif FILE [--fps N] [--scale K] [--from MS] [--to MS]]\n"
    "                        [--wav FILE]\n";

std::string help_text() {
  // The std::string around kUsage is what makes + valid, since two character pointers cannot be
  // added. The defaults of 10 for --fps and 1 for --scale are plain text here;
  // SessionOutputs::open applies them.
  return std::string(kUsage) +
         "Runs the program on a virtual clock, driven by a script of input and shots.\n"
         "\n"
         "  --script FILE  the script to play (a file or a pipe)\n"
         "  --log FILE     write the event log (tones, files, cursor, mode, exit) to FILE\n"
         "  --grace MS     virtual time the program has to end after the script (2000)\n"
         "  --lang CODE    the program's language: es (Spanish, the default) or en (English)\n"
         "  --data DIR     read the pictures from DIR\n"
         "  --out DIR      write the script's shots and dumps named by a relative path to DIR\n"
         "  --verbose      say on the standard error where pictures and screen pieces are\n"
         "  --record FILE  write the session's input as a script that plays it again\n"
         "  --gif FILE     the session as an animated GIF, in virtual time: --fps N frames a\n"
         "                 second are looked at (10), each pixel K x K (--scale, 1), from\n"
         "                 --from MS to --to MS of the session (all of it)\n"
         "  --wav FILE     the speaker's sound of the session, 16-bit mono at 44100 Hz\n"
         "  --help         print this help and exit\n"
         "  --version      print the version and exit\n"
         "\n"
         "The pictures are read from the current directory when it holds them, else from the\n"
         "installed ones (../share/trivanta beside the program). The program's screen pieces\n"
         "go into the current directory only when the pictures are read from there, else into\n"
         "a private directory of the run under $XDG_RUNTIME_DIR or $TMPDIR or /tmp.\n"
         "Exit code: the program's own; 2 for a bad command line or script; 3 when the\n"
         "program had not ended in time; 4 when an output could not be written.\n";
}

Options parse_options(int argc, const char* const* argv) {
  Options o;
  // Hands back a copy of what was parsed so far with the reason in error, so error has to be
  // looked at before the other fields.
  auto fail = [&](std::string why) {
    o.error = std::move(why);
    return o;
  };
  for (int i = 1; i < argc; ++i) {
    const std::string_view a = argv[i];
    // Flags take no value and may be repeated. Parsing goes on after --help, so a bad option later
    // in the line is still an error.
    if (a == "--help" || a == "--version" || a == "--verbose") {
      (a == "--help" ? o.help : a == "--version" ? o.version : o.verbose) = true;
      continue;
    }
    const TextOption* text = nullptr;
    for (const TextOption& t : kTextOptions)
      if (t.name == a) text = &t;
    const NumberOption* number = nullptr;
    for (const NumberOption& n : kNumberOptions)
      if (n.name == a) number = &n;
    if (!text && !number) return fail("unknown option " + std::string(a));
    if (i + 1 >= argc) return fail(std::string(a) + " needs a value");
    // Steps over the value as well. It is taken as it stands even when it starts with dashes: in
    // "--log --gif" the log file is named --gif.
    const std::string value = argv[++i];
    if (text) {
      // A filled optional doubles as the mark that the option was seen, which is why no defaults
      // are stored here.
      if ((o.*(text->value)).has_value()) return fail(std::string(a) + " given twice");
      if (value.empty()) return fail(std::string(a) + " needs a value");
      o.*(text->value) = value;
      continue;
    }
    if ((o.*(number->value)).has_value()) return fail(std::string(a) + " given twice");
    long v = 0;
    if (!parse_decimal(value, number->min, number->max, v))
      return fail(std::string(a) + " wants " + number->wants + ": " + value);
    o.*(number->value) = v;
  }
  // Comes before the check for --script, so that --help works alone.
  if (o.help || o.version) return o;
  if (!o.script) return fail("--script is missing");
  // Tests presence, not value: --from 0 without --gif is refused too.
  if (!o.gif && (o.fps || o.scale || o.from_ms || o.to_ms))
    return fail("--fps, --scale, --from and --to go with --gif");
  // Equal times are refused as well, because the sampled range leaves out its end and would hold
  // no frame.
  if (o.from_ms && o.to_ms && *o.to_ms <= *o.from_ms) return fail("--to comes before --from");
  return o;
}

}  // namespace headless
