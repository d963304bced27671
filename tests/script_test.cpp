// The headless harness's script language: what each command schedules, and the refusals.
#include "hosts/headless/script.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <utility>

#include "words_in.h"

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
  // The click makes three events (move, press, release), `type a#b` one per character, and each
  // key, clock and dump one. The waits and comments make none: 3 + 3 + 3 + 1 + 1 = 11.
  ASSERT_EQ(s.events.size(), 11u);
  EXPECT_EQ(s.events[0].action, Action::move);
  // Waits are in milliseconds and event times in microseconds, so `wait 100` puts the move at
  // 100000.
  EXPECT_EQ(s.events[0].at_us, 100000u);
  EXPECT_EQ(s.events[1].button, pc::MouseButton::right);
  EXPECT_TRUE(s.events[1].down);
  EXPECT_FALSE(s.events[2].down);
  EXPECT_EQ(s.events[2].at_us, 130000u) << "a click holds the button for 30 ms";
  // A key without a character has 0 there and is told apart by its scan code.
  EXPECT_EQ(s.events[3].key.character, 0);
  EXPECT_EQ(s.events[3].key.scan, 75);
  EXPECT_EQ(s.events[4].key.character, 164) << "stored as code page 437";
  // A number after `key` is the character's code, not digits to be typed.
  EXPECT_EQ(s.events[5].key.character, 13);
  EXPECT_EQ(s.events[6].key.character, 'a');
  EXPECT_EQ(s.events[7].key.character, '#') << "type takes the rest of the line as it is";
  EXPECT_EQ(s.events[8].key.character, 'b');
  EXPECT_EQ(s.events[9].hour, 23);
  EXPECT_EQ(s.events[10].file, "d.bin");
  // The click's 30 ms move the script's time on, and the keys and the clock add nothing: 100 + 30
  // + 5 = 135 ms.
  EXPECT_EQ(s.events[10].at_us, 135000u);
  EXPECT_EQ(s.end_us, 135000u);
}

// Why parse_script refuses `script`, or "" when it takes it.
std::string refusal_of(const std::string& script) {
  // Only std::runtime_error counts as a refusal; an exception of another type escapes and fails
  // the test.
  try {
    parse_script(script);
  } catch (const std::runtime_error& e) {
    return e.what();
  }
  return "";
}

// Each refusal names its line and says why in the run's language, a word of the script
// quoted with its control bytes escaped.
TEST(Script, BadLinesAreRefusedByNumber) {
  // The length is given because a string built from the bare literal would end at the NUL.
  const std::string nul_in_line = std::string("wait 1\nwa\0it 2\n", 14);
  const std::string nul_in_comment = std::string("wait 1\n# a\0b\n", 13);
  // The third line is 6 + kMaxLineBytes bytes long, just over the limit. The two short lines
  // before it show that the limit applies per line and that the count goes on through comments.
  const std::string long_line =
      "# long\n# lines\ntype x" + std::string(headless::kMaxLineBytes, 'x');
  // The scripts are std::string so that the embedded NULs survive; the expected messages hold none
  // and can be plain pointers.
  const std::pair<std::string, const char*> bad[] = {
      {"wait 10\njump 3\n", "línea 2: orden desconocida: \"jump\""},
      {"\x1b]0;owned\x07 1\n", "línea 1: orden desconocida: \"\\x1b]0;owned\\x07\""},
      {"move 10\n", "línea 1: número equivocado de argumentos para \"move\""},
      {"\n\nshot\n", "línea 3: número equivocado de argumentos para \"shot\""},
      {"wait -5\n", "línea 1: fuera de rango: \"-5\""},
      {"key 300\n", "línea 1: fuera de rango: \"300\""},
      {"wait 99999999999999\n", "línea 1: fuera de rango: \"99999999999999\""},
      {"click 1 2 thumb\n", "línea 1: botón desconocido: \"thumb\""},
      {"key NOPE\n", "línea 1: no es un número entero en decimal: \"NOPE\""},
      {"wait 1x\n", "línea 1: no es un número entero en decimal: \"1x\""},
      {"wait +5\n", "línea 1: no es un número entero en decimal: \"+5\""},
      {"wait 0x10\n", "línea 1: no es un número entero en decimal: \"0x10\""},
      {"move 1 2\nmove 3 -\n", "línea 2: no es un número entero en decimal: \"-\""},
      {"clock 25:00\n", "línea 1: clock pide HH:MM[:SS]"},
      {"clock 10\n", "línea 1: clock pide HH:MM[:SS]"},
      {"type\n", "línea 1: type necesita un texto"},
      {"key \xE2\x82\xAC\n", "línea 1: un carácter que no está en la página de códigos 437"},  // €
      {nul_in_line, "línea 2: un byte NUL"},
      {nul_in_comment, "línea 2: un byte NUL"},  // even in a comment
      {long_line, "línea 3: de más de 4096 bytes"},
  };
  // The whole message is compared, so the line number, the wording and the escaping are all fixed
  // here. These run before `english` exists.
  for (const auto& [script, says] : bad) EXPECT_EQ(refusal_of(script), says) << script;
  // And in English when the run speaks it.
  WordsIn english("en");
  // A sample of the scripts above, with the same line numbers and quoted words expected; only the
  // language differs.
  const std::pair<std::string, const char*> in_english[] = {
      {"wait 10\njump 3\n", "line 2: unknown command: \"jump\""},
      {"move 10\n", "line 1: wrong number of arguments for \"move\""},
      {"wait -5\n", "line 1: out of range: \"-5\""},
      {"wait 1x\n", "line 1: not a whole decimal number: \"1x\""},
      {nul_in_line, "line 2: a NUL byte"},
  };
  for (const auto& [script, says] : in_english) EXPECT_EQ(refusal_of(script), says) << script;
}

}  // namespace
