// The headless harness's script language: what each command schedules, and the refusals.
#include "hosts/headless/script.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <utility>

namespace {

using headless::Action;
using headless::parse_script;

TEST(Script, CommandsAndTheirTimes) {
  headless::Script s = parse_script(
      "# a comment\n"
      "wait 100\n"
      "click 10 20 right   # a comment after a command\n"
      "key LEFT\n"
      "key \xC3\xB1\n"  // ñ in UTF-8
      "key 13\n"
      "type a#b\n"
      "clock 23:59\n"
      "wait 5\n"
      "dump d.bin\n");
  ASSERT_EQ(s.events.size(), 11u);
  EXPECT_EQ(s.events[0].action, Action::move);
  EXPECT_EQ(s.events[0].at_us, 100000u);
  EXPECT_EQ(s.events[1].button, pc::MouseButton::right);
  EXPECT_TRUE(s.events[1].down);
  EXPECT_FALSE(s.events[2].down);
  EXPECT_EQ(s.events[2].at_us, 130000u) << "a click holds the button for 30 ms";
  EXPECT_EQ(s.events[3].key.character, 0);
  EXPECT_EQ(s.events[3].key.scan, 75);
  EXPECT_EQ(s.events[4].key.character, 164) << "stored as code page 437";
  EXPECT_EQ(s.events[5].key.character, 13);
  EXPECT_EQ(s.events[6].key.character, 'a');
  EXPECT_EQ(s.events[7].key.character, '#') << "type takes the rest of the line as it is";
  EXPECT_EQ(s.events[8].key.character, 'b');
  EXPECT_EQ(s.events[9].hour, 23);
  EXPECT_EQ(s.events[10].file, "d.bin");
  EXPECT_EQ(s.events[10].at_us, 135000u);
  EXPECT_EQ(s.end_us, 135000u);
}

TEST(Script, BadLinesAreRefusedByNumber) {
  const std::pair<const char*, const char*> bad[] = {
      {"wait 10\njump 3\n", "line 2"},
      {"move 10\n", "line 1"},
      {"wait -5\n", "line 1"},
      {"click 1 2 thumb\n", "line 1"},
      {"key NOPE\n", "line 1"},
      {"key 300\n", "line 1"},
      {"clock 25:00\n", "line 1"},
      {"clock 10\n", "line 1"},
      {"\n\nshot\n", "line 3"},
      {"type\n", "line 1"},
      {"wait 1x\n", "line 1"},
      {"key \xE2\x82\xAC\n", "line 1"},  // € is not in 437
      {"wait +5\n", "line 1"},
      {"wait 0x10\n", "line 1"},
      {"move 1 2\nmove 3 -\n", "line 2"},
      {"wait 99999999999999\n", "line 1"},
      {"wait 1\nwa\0it 2\n", "line 2"},
      {"wait 1\n# a\0b\n", "line 2"},
      {"# long\n# lines\ntype x", "line 3"},
  };
  for (auto [text, where] : bad) {
    std::string script(text, std::char_traits<char>::length(text));
    if (script == "wait 1\nwa") script.append("\0it 2\n", 6);  // a NUL inside line 2
    if (script == "wait 1\n# a") script.append("\0b\n", 3);    // even in a comment
    if (script == "# long\n# lines\ntype x") script += std::string(headless::kMaxLineBytes, 'x');
    try {
      parse_script(script);
      ADD_FAILURE() << "accepted: " << script;
    } catch (const std::runtime_error& e) {
      EXPECT_EQ(std::string(e.what()).rfind(where, 0), 0u) << script << " -> " << e.what();
    }
  }
}

}  // namespace
