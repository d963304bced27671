#include "host/run_options.h"

#include <iterator>
#include <vector>

#include "host/failure.h"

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
      throw bad_command_line(p.program, "no language '" + given.value + "' (es, en)");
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
  if (into) throw bad_command_line(program, option + " given twice");
  if (given.value.empty()) throw bad_command_line(program, "option '" + option + "' needs a value");
  into = given.value;
}

void read_options(int argc, const char* const* argv, const ProgramOptions& program,
                  RunOptions& run) {
  // The program's own first: an ambiguous abbreviation names the candidates in this order.
  std::vector<KnownOption> known(program.own.begin(), program.own.end());
  known.insert(known.end(), std::begin(kRunOptions), std::end(kRunOptions));
  const CommandLine line = parse_command_line(argc, argv, known);
  if (!line.error.empty()) throw bad_command_line(program.program, line.error);
  for (const GivenOption& given : line.options)
    if (!take_run_option(run, given, program)) program.take_own(given);
}

}  // namespace host
