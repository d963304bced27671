// The command line both programs read: long names whole or abbreviated, values after `=`
// or in the next argument, `--`, and the refusals, worded as the programs print them.
#include "host/command_line.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "host/failure.h"
#include "host/words.h"

namespace {

// Names that share beginnings, as the harness's do (--fps, --from; --verbose, --version).
constexpr host::KnownOption kOptions[] = {
    {"fps", 0, true},        {"from", 0, true},     {"data", 'd', true},
    {"verbose", 'v', false}, {"version", 0, false}, {"help", 'h', false},
};

// What was read, as "name=value name ..." in order, or "error: WHY".
std::string read(const std::vector<std::string>& args) {
  std::vector<const char*> argv{"prog"};
  for (const std::string& a : args) argv.push_back(a.c_str());
  host::CommandLine line =
      host::parse_command_line(static_cast<int>(argv.size()), argv.data(), kOptions);
  if (!line.error.empty()) return "error: " + line.error;
  std::string out;
  for (const host::GivenOption& o : line.options) {
    if (!out.empty()) out += ' ';
    out += o.known->name;
    if (o.known->takes_value) out.append("=").append(o.value);
  }
  return out;
}

TEST(CommandLine, ReadsOptionsAndRefusesWhatItCannotRead) {
  struct Case {
    std::vector<std::string> args;
    const char* read;
  };
  // One after another: each call must start afresh, also after a group of short options
  // or an error part-way through.
  const Case cases[] = {
      {{}, ""},
      {{"--fps=5", "--from", "7"}, "fps=5 from=7"},
      {{"--fp", "5", "--fr=0", "--verb"}, "fps=5 from=0 verbose"},
      {{"-vh"}, "verbose help"},
      {{"-d", "a b", "-dc"}, "data=a b data=c"},
      {{"--data="}, "data="},
      {{"--fps", "--help"}, "fps=--help"},
      {{"-v", "--", "--help"}, "error: sobra el argumento '--help'"},
      {{"--"}, ""},
      {{"file", "-v"}, "error: sobra el argumento 'file'"},
      {{"--f", "5"}, "error: la opción '--f' es ambigua (--fps, --from)"},
      {{"--ver"}, "error: la opción '--ver' es ambigua (--verbose, --version)"},
      {{"--fast=1"}, "error: opción desconocida '--fast'"},
      {{"-hx"}, "error: opción desconocida '-x'"},
      {{"-v", "--fps"}, "error: la opción '--fps' necesita un valor"},
      {{"-d"}, "error: la opción '-d' necesita un valor"},
      {{"--he=1"}, "error: la opción '--help' no lleva valor"},
      {{"-v"}, "verbose"},
  };
  for (const Case& c : cases) {
    std::string shown;
    for (const std::string& a : c.args) shown += " " + a;
    EXPECT_EQ(read(c.args), c.read) << "prog" << shown;
  }
}

// A failure thrown anywhere in a host's main is printed once, named by the program, and
// becomes the exit code; a refused command line also points to the help.
TEST(CommandLine, ARefusalNamesTheProgramAndPointsToItsHelp) {
  struct Case {
    host::Failure thrown;
    const char* printed;
  };
  const Case cases[] = {
      {host::bad_command_line("trivanta", "opción desconocida '--fast'"),
       "trivanta: opción desconocida '--fast'\nPruebe 'trivanta --help'.\n"},
      {host::Failure(1, "cannot open a window: no display"),
       "trivanta: cannot open a window: no display\n"},
  };
  for (const Case& c : cases) {
    testing::internal::CaptureStderr();
    const int code = host::main_of("trivanta", [&]() -> int { throw c.thrown; });
    EXPECT_EQ(testing::internal::GetCapturedStderr(), c.printed);
    EXPECT_EQ(code, c.thrown.exit_code());
  }
  // The hint in the run's language, English once the run speaks it.
  host::speak_words_in("en");
  EXPECT_STREQ(host::bad_command_line("trivanta", "unknown option '--fast'").what(),
               "unknown option '--fast'\nTry 'trivanta --help'.");
  host::speak_words_in("es");
  testing::internal::CaptureStderr();
  EXPECT_EQ(host::main_of("trivanta", [] { return 7; }), 7);
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
}

}  // namespace
