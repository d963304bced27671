#include "hosts/headless/options.h"

#include <string_view>

#include "host/command_line.h"
#include "hosts/headless/script.h"
#include "services/textos.h"

namespace headless {

namespace {

constexpr host::OptionSpec kSpecs[] = {
    {"script", 0, true},   {"log", 0, true},           {"grace", 0, true},
    {"lang", 0, true},     {"data", 0, true},          {"out", 0, true},
    {"record", 0, true},   {"gif", 0, true},           {"fps", 0, true},
    {"scale", 0, true},    {"from", 0, true},          {"to", 0, true},
    {"wav", 0, true},      {"verbose", 'v', false},    {"help", 'h', false},
    {"version", 0, false}, {"export-script", 0, true},
};

struct TextOption {
  std::string_view name;
  std::optional<std::string> Options::*value;
};
constexpr TextOption kTextOptions[] = {
    {"script", &Options::script},
    {"log", &Options::log},
    {"data", &Options::data},
    {"out", &Options::out},
    {"lang", &Options::language},
    {"record", &Options::record},
    {"gif", &Options::gif},
    {"wav", &Options::wav},
    {"export-script", &Options::export_script},
};

struct NumberOption {
  std::string_view name;
  std::optional<long> Options::*value;
  long min, max;
  const char* wants;
};
constexpr long kDayMs = 86400000;
constexpr NumberOption kNumberOptions[] = {
    {"grace", &Options::grace_ms, 0, kDayMs, "whole milliseconds, 0 to 86400000"},
    {"fps", &Options::fps, 1, 50, "frames a second, 1 to 50"},
    {"scale", &Options::scale, 1, 8, "a whole enlargement, 1 to 8"},
    {"from", &Options::from_ms, 0, kDayMs, "whole milliseconds, 0 to 86400000"},
    {"to", &Options::to_ms, 0, kDayMs, "whole milliseconds, 0 to 86400000"},
};

// The given value of one option into `o`; "" when it is accepted, else why not.
std::string take(Options& o, const host::GivenOption& given) {
  const std::string_view name = given.spec->name;
  const std::string option = "--" + std::string(name);
  const std::string& value = given.value;
  if (name == "help" || name == "version" || name == "verbose") {
    (name == "help" ? o.help : name == "version" ? o.version : o.verbose) = true;
    return "";
  }
  for (const TextOption& t : kTextOptions) {
    if (t.name != name) continue;
    if ((o.*(t.value)).has_value()) return option + " given twice";
    if (value.empty()) return "option '" + option + "' needs a value";
    if (name == "lang" && idioma_de_locale(value) != value)
      return "no language '" + value + "' (es, en)";
    o.*(t.value) = value;
    return "";
  }
  for (const NumberOption& n : kNumberOptions) {
    if (n.name != name) continue;
    if ((o.*(n.value)).has_value()) return option + " given twice";
    long v = 0;
    if (!parse_decimal(value, n.min, n.max, v)) return option + " wants " + n.wants + ": " + value;
    o.*(n.value) = v;
  }
  return "";
}

}  // namespace

Options parse_options(int argc, const char* const* argv) {
  Options o;
  host::CommandLine line = host::parse_command_line(argc, argv, kSpecs);
  o.error = line.error;
  for (const host::GivenOption& given : line.options)
    if (o.error.empty()) o.error = take(o, given);
  if (!o.error.empty() || o.help || o.version) return o;
  if (!o.script)
    o.error = "--script is missing";
  else if (!o.gif && (o.fps || o.scale || o.from_ms || o.to_ms))
    o.error = "--fps, --scale, --from and --to go with --gif";
  else if (o.from_ms && o.to_ms && *o.to_ms <= *o.from_ms)
    o.error = "--to comes before --from";
  return o;
}

}  // namespace headless
