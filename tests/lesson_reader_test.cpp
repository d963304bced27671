// The lesson's reader as outside input meets it: the bounds of a real session at their
// edges and past them (the times and counts an attacker would write), the file's text
// quoted short and escaped in every refusal, picture lines under plain names only, and a
// recording cut off by a crash played to its last whole line.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "host/lesson/limits.h"
#include "host/lesson/messages.h"
#include "host/lesson/reader.h"
#include "words_in.h"

namespace {

const std::string kHead = "trivanta-movie 1\n";

// The reader's refusal of `text`, or "" when it takes it.
std::string refusal(const std::string& text) {
  try {
    host::parse_movie(text);
  } catch (const std::runtime_error& e) {
    return e.what();
  }
  return "";
}

TEST(LessonReader, TakesWhatASessionCanReachAndRefusesOnePast) {
  const std::string later =
      " ms es más tarde de lo que dura una lección como mucho (43200000 ms, "
      "12 horas)";
  const std::string skip = " lecturas es más de lo que cabe en una lección (433000000)";
  const std::string rate =
      " ms: más de las que hace una sesión (10 por ms, 1000000 más como mucho)";
  const struct {
    std::string lines, refused;  // "" for a lesson taken
  } cases[] = {
      // The latest moment.
      {"43200000 0 end\n", ""},
      {"43200001 0 end\n", "línea 2: el momento \"43200001\"" + later},
      {"1000000000000 0 end\n", "línea 2: el momento \"1000000000000\"" + later},
      {"18446744073709551615 0 end\n", "línea 2: el momento \"18446744073709551615\"" + later},
      {"18446744073709551616 0 end\n", "línea 2: el momento \"18446744073709551616\"" + later},
      // The most reads: 10 a ms and a million more, as one skip or added up over lines.
      {"43200000 432999999 kbhit 0\n", ""},
      {"43200000 433000000 kbhit 0\n", "línea 2: 433000001 lecturas hasta los 43200000" + rate},
      {"43200000 433000001 end\n", "línea 2: un salto de \"433000001\"" + skip},
      {"0 999999 kbhit 0\n", ""},
      {"0 999999 kbhit 0\n0 0 kbhit 1\n", "línea 3: 1000001 lecturas hasta los 0" + rate},
      {"0 0 port 0\n100000 1000000000000 end\n", "línea 3: un salto de \"1000000000000\"" + skip},
      {"0 0 kbhit 0\n5 18446744073709551615 end\n",
       "línea 3: un salto de \"18446744073709551615\"" + skip},
      {"0 0 kbhit 0\n5 18446744073709551616 end\n",
       "línea 3: un salto de \"18446744073709551616\"" + skip},
  };
  for (const auto& c : cases) EXPECT_EQ(refusal(kHead + c.lines), c.refused) << c.lines;
  // The same bounds in English.
  WordsIn english("en");
  EXPECT_EQ(refusal(kHead + "43200001 0 end\n"),
            "line 2: the time \"43200001\" ms is later than a lesson can last (43200000 ms, 12 "
            "hours)");
  EXPECT_EQ(refusal(kHead + "43200000 433000001 end\n"),
            "line 2: a skip of \"433000001\" reads is more than a lesson can hold (433000000)");
  EXPECT_EQ(refusal(kHead + "0 1000000 kbhit 0\n"),
            "line 2: 1000001 reads by 0 ms: more than a session makes (10 a ms, 1000000 more at "
            "most)");
  static_assert(host::kMostReads == host::most_reads_by(host::kLongestLessonMs));
}

TEST(LessonReader, QuotesTheFilesTextShortWithEveryControlEscaped) {
  const struct {
    std::string text, quoted;
  } cases[] = {
      {"plain", "\"plain\""},
      {"\x1b]0;title\x07\x1b[31m", "\"\\x1b]0;title\\x07\\x1b[31m\""},
      {std::string("a\0b\tc\r\\", 7), "\"a\\x00b\\tc\\r\\\\\""},
      {"año ¿sí?", "\"año ¿sí?\""},  // whole UTF-8 characters as they are
      {"\xc2\x9b"
       "2J \xff \xc3",
       "\"\\xc2\\x9b2J \\xff \\xc3\""},                             // C1, stray, cut bytes
      {"\xc0\xaf \xed\xa0\x80", "\"\\xc0\\xaf \\xed\\xa0\\x80\""},  // overlong, surrogate
      {std::string(40, 'x'), std::string("\"").append(40, 'x').append("\"")},
      {std::string(41, 'x'), std::string("\"").append(40, 'x').append("\"…")},
      {std::string(39, 'x') + "ñ", std::string("\"").append(39, 'x').append("\"…")},  // not half ñ
      {std::string(38, 'x') + "\x1b", std::string("\"").append(38, 'x').append("\"…")},  // nor \x1b
  };
  for (const auto& c : cases) EXPECT_EQ(host::lesson_message::quoted(c.text), c.quoted) << c.text;

  // Whatever a line holds, its refusal is one short line without a control byte.
  const std::vector<std::string> bad_lines = {
      "0 0 \x1b]0;owned\x07\x1b[2J",
      "0 0 " + std::string(1 << 20, 'x'),
      std::string("0 0 kbhit\0 1", 12),
      "\x1b[31m 0 kbhit 1",
      "0 0 mouse 0 " + std::string(1 << 20, '9') + " 1",
      "0 0 dump \x1b[2J",
      "1" + std::string(1 << 20, '0') + " 0 end",
  };
  for (const std::string& line : bad_lines) {
    const std::string why = refusal(kHead + line + "\n");
    ASSERT_NE(why, "") << line.substr(0, 40);
    EXPECT_LT(why.size(), 200u) << why;
    for (const char c : why) EXPECT_FALSE(c >= 0 && c < 0x20) << why;
  }
  // And so is a first line that is not the format's.
  const std::string first = refusal("\x1b]2;x\x07" + std::string(1 << 20, 'y') + "\n0 0 end\n");
  EXPECT_EQ(first, "línea 1: \"\\x1b]2;x\\x07" + std::string(28, 'y') +
                       "\"… no es \"trivanta-movie 1\": una película de otra versión, o no es "
                       "una película");
}

TEST(LessonReader, APictureLineTakesOnlyAPlainFileName) {
  const std::string why =
      ": la imagen de una lección lleva un nombre de archivo simple (sin carpeta, sin espacios "
      "ni bytes de control, sin '.' al principio), y se escribe en la carpeta de salida";
  const struct {
    std::string lines, refused;
  } cases[] = {
      {"0 0 dump ../../x.bin\n", "línea 2: dump \"../../x.bin\"" + why},
      {"0 0 kbhit 0\n4 2 end\nshot /tmp/x.png\n", "línea 4: shot \"/tmp/x.png\"" + why},
      {"0 0 dac my dac.bin\n", "línea 2: dac \"my dac.bin\"" + why},
      {"dump .profile\n", "línea 2: dump \".profile\"" + why},
      {"0 0 dump d\\x.bin\n", "línea 2: dump \"d\\\\x.bin\"" + why},
  };
  for (const auto& c : cases) EXPECT_EQ(refusal(kHead + c.lines), c.refused) << c.lines;
  {
    WordsIn english("en");
    EXPECT_EQ(refusal(kHead + "0 0 dump ../../x.bin\n"),
              "line 2: dump \"../../x.bin\": a lesson's picture takes a plain file name (no "
              "folder, no blank or control byte, not starting with '.'), written in the output "
              "folder");
  }
  host::Movie m = host::parse_movie(kHead + "0 0 kbhit 0\n4 2 end\ndump año-1.bin \t\n");
  ASSERT_EQ(m.lines.size(), 3u);
  EXPECT_EQ(m.lines[2].file, "año-1.bin") << "the blanks after the name are no part of it";
}

// A line counts when its newline is there; the end line also without one, since nothing
// longer is cut to it. After the end, a line without its newline is read as written.
TEST(LessonReader, ACutOffFilePlaysToItsLastWholeLineAndSaysItHasNoEnd) {
  const struct {
    std::string text;
    size_t lines;
    bool ended;
    int last_line;
  } cases[] = {
      {kHead + "0 0 kbhit 0\n9 0 end\n", 2, true, 3},
      {kHead + "0 0 kbhit 0\n9 0 end", 2, true, 3},
      {"trivanta-movie 1\r\n0 0 kbhit 0\r\n9 0 end\r\n", 2, true, 3},
      {kHead + "0 0 kbhit 0\n9 0 end\ndump e.bin", 3, true, 4},
      {kHead + "0 0 kbhit 0\n5 0 kbhit 1\n", 2, false, 3},
      {kHead + "0 0 kbhit 0\n5 0 kbhit 1\n# a comment\n", 2, false, 4},
      {kHead + "0 0 kbhit 0\n6 0 mouse 0 639 4", 1, false, 2},  // was "... 479": left out
      {kHead + "0 0 kbhit 0\n6 0 mou", 1, false, 2},
      {kHead + "0 0 kbhit 0\n6 \x1b[2J", 1, false, 2},
      {kHead + "0 0 kbhit 0\n9 0 en", 1, false, 2},
      {"trivanta-movie 1", 0, false, 1},
      {kHead, 0, false, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    host::Movie m = host::parse_movie(c.text);
    EXPECT_EQ(m.lines.size(), c.lines);
    EXPECT_EQ(m.ended, c.ended);
    EXPECT_EQ(m.last_line, c.last_line);
  }
  EXPECT_EQ(host::lesson_message::cut_off("a.movie", 2),
            "a.movie no tiene final: se corta tras la línea 2 (¿se paró la grabación por un "
            "fallo o un corte de luz?); se reproduce hasta ahí");
  WordsIn english("en");
  EXPECT_EQ(host::lesson_message::cut_off("a.movie", 2),
            "a.movie has no end: it was cut off after line 2 (the recording stopped by a crash "
            "or a power cut?); it plays to there");
}

}  // namespace
