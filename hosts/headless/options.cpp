/*
 * Turns the command line into an Options value. parse_options hands the walk over argv to
 * host::read_options, together with the table of the harness's own options and a callback into
 * take(), which finds the field for an option in one of two tables of pointers to members. Rules
 * that involve several options are checked after the walk, so the order of options on the line
 * does not matter to them. A refusal leaves as a host::bad_command_line exception in the run's
 * language.
 */
#include "hosts/headless/options.h"

#include <string_view>

#include "host/failure.h"
#include "host/words.h"
#include "hosts/headless/script.h"
#include "services/textos.h"

namespace headless {

namespace {

// A name added here also needs a row in kTextOptions or kNumberOptions, or its own branch in
// take() as `code` has; otherwise take() matches nothing and drops the option in silence.
constexpr host::KnownOption kOwnOptions[] = {
    {"script", 0, true}, {"log", 0, true}, {"grace", 0, true},         {"out", 0, true},
    {"gif", 0, true},    {"fps", 0, true}, {"scale", 0, true},         {"from", 0, true},
    {"to", 0, true},     {"wav", 0, true}, {"export-script", 0, true}, {"code", 0, false},
};

// The option's field in Options (a pointer to member, as a type of its own).
using TextField = std::optional<std::string> Options::*;
using NumberField = std::optional<long> Options::*;

struct TextOption {
  std::string_view name;
  TextField value;
};
constexpr TextOption kTextOptions[] = {
    {"script", &Options::script}, {"log", &Options::log},
    {"out", &Options::out},       {"gif", &Options::gif},
    {"wav", &Options::wav},       {"export-script", &Options::export_script},
};

struct NumberOption {
  std::string_view name;
  NumberField value;
  // Both ends are accepted values. The two texts below repeat the range in words, so they must
  // change along with it.
  long min, max;
  const char* wants;   // what it takes, in English
  const char* quiere;  // and in Spanish
};
constexpr long kDayMs = 86400000;
constexpr NumberOption kNumberOptions[] = {
    {"grace", &Options::grace_ms, 0, kDayMs, "whole milliseconds, 0 to 86400000",
     "milisegundos enteros, de 0 a 86400000"},
    {"fps", &Options::fps, 1, 50, "frames a second, 1 to 50", "imágenes por segundo, de 1 a 50"},
    {"scale", &Options::scale, 1, 8, "a whole enlargement, 1 to 8", "un aumento entero, de 1 a 8"},
    {"from", &Options::from_ms, 0, kDayMs, "whole milliseconds, 0 to 86400000",
     "milisegundos enteros, de 0 a 86400000"},
    {"to", &Options::to_ms, 0, kDayMs, "whole milliseconds, 0 to 86400000",
     "milisegundos enteros, de 0 a 86400000"},
};

// The given value of one of the harness's own options into `o`.
void take(Options& o, const host::GivenOption& given) {
  const std::string_view name = given.known->name;
  if (name == "code") {
    o.code = true;
    return;
  }
  for (const TextOption& t : kTextOptions)
    if (t.name == name) return host::take_once(o.*(t.value), given, kProgram);
  for (const NumberOption& n : kNumberOptions) {
    if (n.name != name) continue;
    const std::string option = "--" + std::string(name);
    if ((o.*(n.value)).has_value())
      throw host::bad_command_line(
          kProgram, option + std::string(host::in_run_language(" dada dos veces", " given twice")));
    // parse_decimal writes `v` only on success, and the field is set only after that: `--fps 0` or
    // `--fps +5` throws and leaves the field empty.
    long v = 0;
    if (!parse_decimal(given.value, n.min, n.max, v))
      throw host::bad_command_line(
          kProgram, option + std::string(host::in_run_language(" pide ", " wants ")) +
                        std::string(host::in_run_language(n.quiere, n.wants)) + ": " + given.value);
    o.*(n.value) = v;
  }
}

}  // namespace

Options parse_options(int argc, const char* const* argv) {
  Options o;
  // The callback and read_options fill the same `o`: the callback the harness's own fields,
  // read_options the host::RunOptions part.
  const host::ProgramOptions program{kProgram, idioma_conocido, kOwnOptions,
                                     [&o](const host::GivenOption& given) { take(o, given); }};
  host::read_options(argc, argv, program, o);
  std::string_view refused;
  // Help and version return before the checks, so `--help` works without a script. Below, the
  // first rule broken is the one reported; a `--to` equal to `--from` is refused as well.
  if (o.help || o.version)
    return o;
  else if (!o.script)
    refused = host::in_run_language("falta --script", "--script is missing");
  else if (!o.gif && (o.fps || o.scale || o.from_ms || o.to_ms))
    refused = host::in_run_language("--fps, --scale, --from y --to van con --gif",
                                    "--fps, --scale, --from and --to go with --gif");
  else if (o.from_ms && o.to_ms && *o.to_ms <= *o.from_ms)
    refused = host::in_run_language("--to va antes de --from", "--to comes before --from");
  if (!refused.empty()) throw host::bad_command_line(kProgram, refused);
  return o;
}

}  // namespace headless
