// The command line both programs read: long names whole or abbreviated, values after `=`
// or in the next argument, `--`, and the refusals, worded as the programs print them.
#include "host/command_line.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Names that share beginnings, as the harness's do (--fps, --from; --verbose, --version).
constexpr host::OptionSpec kSpecs[] = {
    {"fps", 0, true},        {"from", 0, true},     {"data", 'd', true},
    {"verbose", 'v', false}, {"version", 0, false}, {"help", 'h', false},
};

// What was read, as "name=value name ..." in order, or "error: WHY".
std::string read(const std::vector<std::string>& args) {
  std::vector<const char*> argv{"prog"};
  for (const std::string& a : args) argv.push_back(a.c_str());
  host::CommandLine line =
      host::parse_command_line(static_cast<int>(argv.size()), argv.data(), kSpecs);
  if (!line.error.empty()) return "error: " + line.error;
  std::string out;
  for (const host::GivenOption& o : line.options) {
    if (!out.empty()) out += ' ';
    out += o.spec->name;
    if (o.spec->takes_value) out.append("=").append(o.value);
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
      {{"-v", "--", "--help"}, "error: extra operand '--help'"},
      {{"--"}, ""},
      {{"file", "-v"}, "error: extra operand 'file'"},
      {{"--f", "5"}, "error: option '--f' is ambiguous (--fps, --from)"},
      {{"--ver"}, "error: option '--ver' is ambiguous (--verbose, --version)"},
      {{"--fast=1"}, "error: unknown option '--fast'"},
      {{"-hx"}, "error: unknown option '-x'"},
      {{"-v", "--fps"}, "error: option '--fps' needs a value"},
      {{"-d"}, "error: option '-d' needs a value"},
      {{"--he=1"}, "error: option '--help' takes no value"},
      {{"-v"}, "verbose"},
  };
  for (const Case& c : cases) {
    std::string shown;
    for (const std::string& a : c.args) shown += " " + a;
    EXPECT_EQ(read(c.args), c.read) << "prog" << shown;
  }
}

TEST(CommandLine, ARefusalNamesTheProgramAndPointsToItsHelp) {
  EXPECT_EQ(host::command_line_error("trivanta", "unknown option '--fast'"),
            "trivanta: unknown option '--fast'\nTry 'trivanta --help'.\n");
}

}  // namespace
