#include "host/run_options.h"

#include <iterator>
#include <vector>

#include "host/failure.h"
#include "host/words.h"

namespace host {

namespace {

constexpr KnownOption kRunOptions[] = {
    {"lang", 0, true},       {"data", 0, true},    {"record", 0, true},
    {"verbose", 'v', false}, {"help", 'h', false}, {"version", 0, false},
};

// Takes `given` into `run` when it is one of the run options; false when it is not.
bool take_run_option(RunOptions& run, const GivenOption& given, const ProgramOptions& p) {
  const std::string_view name = given.known->name;
  if (name == "lang") {
    take_once(run.language, given, p.program);
    if (!p.is_language(given.value))
      throw bad_command_line(p.program,
                             std::string(in_run_language("no hay idioma '", "no language '")) +
                                 given.value + "' (es, en)");
    // What the run says from here on, its refusals of the rest of the command line too.
    speak_words_in(given.value);
  } else if (name == "data") {
    take_once(run.data, given, p.program);
  } else if (name == "record") {
    take_once(run.record, given, p.program);
  } else if (name == "verbose" || name == "help" || name == "version") {
    (name == "verbose" ? run.verbose : name == "help" ? run.help : run.version) = true;
  } else {
    return false;
  }
  return true;
}

}  // namespace

void take_once(std::optional<std::string>& into, const GivenOption& given,
               std::string_view program) {
  const std::string option = "--" + std::string(given.known->name);
  if (into)
    throw bad_command_line(
        program, option + std::string(in_run_language(" dada dos veces", " given twice")));
  if (given.value.empty())
    throw bad_command_line(
        program, std::string(in_run_language("la opción '", "option '")) + option +
                     std::string(in_run_language("' necesita un valor", "' needs a value")));
  into = given.value;
}

void read_options(int argc, const char* const* argv, const ProgramOptions& program,
                  RunOptions& run) {
  // The program's own first: an ambiguous abbreviation names the candidates in this order.
  std::vector<KnownOption> known(program.own.begin(), program.own.end());
  known.insert(known.end(), std::begin(kRunOptions), std::end(kRunOptions));
  CommandLine line = parse_command_line(argc, argv, known);
  if (!line.error.empty()) {
    // Refused in the language that the options before the fault asked for, if any.
    for (const GivenOption& given : line.options)
      if (std::string_view(given.known->name) == "lang" && program.is_language(given.value))
        speak_words_in(given.value);
    throw bad_command_line(program.program, parse_command_line(argc, argv, known).error);
  }
  for (const GivenOption& given : line.options)
    if (!take_run_option(run, given, program)) program.take_own(given);
}

}  // namespace host
