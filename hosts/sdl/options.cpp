#include "hosts/sdl/options.h"

#include <string_view>

#include "host/command_line.h"
#include "services/textos.h"

namespace sdl {

namespace {

constexpr host::OptionSpec kSpecs[] = {
    {"fullscreen", 'f', false}, {"mute", 0, false},   {"keys", 0, false},
    {"lang", 0, true},          {"data", 0, true},    {"record", 0, true},
    {"verbose", 'v', false},    {"help", 'h', false}, {"version", 0, false},
};

}  // namespace

Options parse_options(int argc, const char* const* argv) {
  Options o;
  host::CommandLine line = host::parse_command_line(argc, argv, kSpecs);
  o.error = line.error;
  for (const host::GivenOption& given : line.options) {
    if (!o.error.empty()) break;
    const std::string_view name = given.spec->name;
    if (given.spec->takes_value && given.value.empty()) {
      o.error = "option '--" + std::string(name) + "' needs a value";
    } else if (name == "lang") {
      if (idioma_de_locale(given.value) != given.value)
        o.error = "no language '" + given.value + "' (es, en)";
      o.language = given.value;
    } else if (name == "data") {
      o.data_dir = given.value;
    } else if (name == "record") {
      o.record = given.value;
    } else {
      bool& flag = name == "fullscreen" ? o.fullscreen
                   : name == "mute"     ? o.mute
                   : name == "keys"     ? o.keys
                   : name == "verbose"  ? o.verbose
                   : name == "help"     ? o.help
                                        : o.version;
      flag = true;
    }
  }
  return o;
}

}  // namespace sdl
