// The harness's numbers at their exact edges: the largest (and smallest) value each option
// and script command takes, and the first one past it; and script files at their size limit.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "host/failure.h"
#include "host/lesson/lesson_file.h"
#include "host/lesson/limits.h"
#include "hosts/headless/options.h"
#include "hosts/headless/script.h"
#include "test_machine.h"

namespace {

// Checks each limit from both sides, at the parser, at the file reader and in a whole run of the
// harness. option_error puts the program's name and a script before the arguments under test, and
// returns the first line of the refusal or an empty string when they are taken. The argument
// pointers refer into args, so it must not change once they are gathered. Script errors come as
// runtime_error instead, and the file tests work in a scratch folder.
std::string option_error(std::vector<std::string> args) {
  args.insert(args.begin(), {"trivanta-headless", "--script", "s.txt"});
  std::vector<const char*> argv;
  for (const std::string& a : args) argv.push_back(a.c_str());
  try {
    headless::parse_options(static_cast<int>(argv.size()), argv.data());
  } catch (const host::Failure& refused) {
    return std::string(refused.what()).substr(0, std::string(refused.what()).find('\n'));
  }
  return "";
}

TEST(HarnessLimits, OptionsTakeTheirEdgesAndRefuseOnePast) {
  struct Case {
    std::string option, first_bad_below, lowest, highest, first_bad_above;
  };
  // The two middle values of each row must be taken and the two outer ones refused: --fps takes 1
  // and 50 but not 0 or 51.
  const Case cases[] = {
      {"--grace", "-1", "0", "86400000", "86400001"},
      {"--fps", "0", "1", "50", "51"},
      {"--scale", "0", "1", "8", "9"},
      {"--from", "-1", "0", "86400000", "86400001"},
      {"--to", "-1", "0", "86400000", "86400001"},
  };
  for (const Case& c : cases) {
    const std::vector<std::string> gif = {"--gif", "a.gif"};
    auto with = [&](const std::string& value) {
      std::vector<std::string> args = gif;
      args.insert(args.end(), {c.option, value});
      // --to must come after --from: an accepted --to is tried without one.
      return option_error(args);
    };
    EXPECT_EQ(with(c.lowest), "") << c.option << " " << c.lowest;
    EXPECT_EQ(with(c.highest), "") << c.option << " " << c.highest;
    // The refusal must name the option tried, as in "--fps pide", so an error about another
    // argument does not count.
    for (const std::string& bad : {c.first_bad_below, c.first_bad_above})
      EXPECT_NE(with(bad).find(c.option + " pide"), std::string::npos) << c.option << " " << bad;
  }
  // The end must be strictly later than the start: 100 to 101 is taken, 100 to 100 is not.
  EXPECT_EQ(option_error({"--gif", "a.gif", "--from", "100", "--to", "101"}), "");
  EXPECT_EQ(option_error({"--gif", "a.gif", "--from", "100", "--to", "100"}),
            "--to va antes de --from");
}

TEST(HarnessLimits, ScriptNumbersTakeTheirEdgesAndRefuseOnePast) {
  const char* good[] = {"wait 86400000\n", "wait 0\n", "move 10000 -10000\n", "move -10000 10000\n",
                        "key 255\n",       "key 1\n",  "clock 23:59:59\n",    "clock 0:00\n"};
  for (const char* text : good) EXPECT_NO_THROW(headless::parse_script(text)) << text;
  // Each line breaks one number only, so a refusal can be put down to that number.
  const char* bad[] = {"wait 86400001\n", "move 10001 0\n", "move 0 -10001\n", "key 256\n",
                       "clock 24:00\n",   "clock 23:60\n",  "clock 23:59:60\n"};
  for (const char* text : bad)
    EXPECT_THROW(headless::parse_script(text), std::runtime_error) << text;
  // "type " is 5 bytes, so the line is exactly kMaxLineBytes long without its newline; one more x
  // passes the limit.
  const std::string longest = "type " + std::string(headless::kMaxLineBytes - 5, 'x');
  EXPECT_NO_THROW(headless::parse_script(longest + "\n"));
  EXPECT_THROW(headless::parse_script(longest + "x\n"), std::runtime_error);
}

TEST(HarnessLimits, AScriptFileOfTheLargestSizeIsReadAndOneByteMoreIsNot) {
  ScratchDir dir;
  std::string comment = "#" + std::string(100, 'x') + "\n";
  std::string text;
  while (text.size() + comment.size() <= host::kLargestLessonBytes) text += comment;
  // The last line's "#" and newline are the 2 bytes taken off. At 16 MiB, 164482 lines of 102
  // bytes leave 52, so 50 y fill it; a remainder under 2 would wrap the unsigned subtraction.
  text += "#" + std::string(host::kLargestLessonBytes - text.size() - 2, 'y') + "\n";
  ASSERT_EQ(text.size(), host::kLargestLessonBytes);
  std::ofstream("max.txt", std::ios::binary) << text;
  // The extra empty line adds nothing but its one byte, so only the size can cause the refusal.
  std::ofstream("over.txt", std::ios::binary) << text << "\n";
  for (const std::string& path : {std::string("max.txt"), dir.path() + "/max.txt"})
    EXPECT_EQ(host::read_lesson_text(path, host::Pipes::read).size(), host::kLargestLessonBytes)
        << path;
  try {
    host::read_lesson_text("over.txt", host::Pipes::read);
    ADD_FAILURE() << "an oversized script was read";
  } catch (const host::Failure& refused) {
    EXPECT_STREQ(refused.what(), "no se puede leer over.txt: de más de 16 MiB");
    EXPECT_EQ(refused.exit_code(), 2);
  }
}

// Paths given absolute and relative: a relative dump goes into --out, an absolute one
// where it says; the script is found by either.
TEST(HarnessLimits, RelativeOutputsGoIntoOutAndAbsoluteOnesWhereTheySay) {
  ScratchDir dir;
  std::filesystem::create_directory("out");
  const std::string absolute = dir.path() + "/abs.bin";
  std::ofstream("s.txt") << "wait 100\ndump rel.bin\ndump " << absolute << "\n";
  for (const std::string& script : {std::string("s.txt"), dir.path() + "/s.txt"}) {
    SCOPED_TRACE(script);
    // Discarding both output streams keeps stray files out of the folder, whose listing is
    // compared exactly below.
    const std::string command = std::string(HEADLESS_EXE) + " --data " + RUN_DIR + " --script " +
                                script + " --out out --grace 0 >/dev/null 2>&1";
    const int status = std::system(command.c_str());
    // The exit code has meaning only if the command ended normally, hence the assertion first.
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 3) << "stopped at the script's end";
    // One byte for each pixel of the graphics screen, 307200 in all.
    EXPECT_EQ(slurp("out/rel.bin").size(), 640u * 480u);
    EXPECT_EQ(slurp(absolute).size(), 640u * 480u);
    EXPECT_EQ(dir.listing(), "abs.bin out s.txt");
    // Removes both pictures so that the second round cannot pass on files left by the first.
    std::filesystem::remove("out/rel.bin");
    std::filesystem::remove(absolute);
  }
}

}  // namespace
