/*
 * Gathers the command line into one Options, which host::read_options receives together with the
 * table of the window's own options and a callback that stores those in the same object.
 */
#include "hosts/sdl/options.h"

#include <string_view>

#include "services/textos.h"

namespace sdl {

namespace {

constexpr host::KnownOption kOwnOptions[] = {
    {"fullscreen", 'f', false}, {"mute", 0, false}, {"keys", 0, false},
    {"code", 0, false},         {"play", 0, true},
};

}  // namespace

Options parse_options(int argc, const char* const* argv) {
  Options o;
  auto take = [&o](const host::GivenOption& given) {
    const std::string_view name = given.known->name;
    if (name == "play") {
      host::take_once(o.play, given, kProgram);
      return;
    }
    // The last branch takes every other name, so a flag added to kOwnOptions without a test here
    // would turn on keys.
    bool& flag = name == "fullscreen" ? o.fullscreen
                 : name == "mute"     ? o.mute
                 : name == "code"     ? o.code
                                      : o.keys;
    flag = true;
  };
  host::read_options(argc, argv, host::ProgramOptions{kProgram, idioma_conocido, kOwnOptions, take},
                     o);
  return o;
}

}  // namespace sdl
