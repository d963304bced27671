// A movie of a session: what each read of the mouse, the keyboard and the clock answered,
// in the program's own order, as the machine's boundary saw it (pc::Tape). Played in the
// harness, it takes the program along the very same path whatever host recorded it.
//
// The text, version 1:
//
//   trivanta-movie 1
//   # comments
//   MS SKIP READ ANSWER...   SKIP reads answered as the last read of their kind did, then
//                            READ answered ANSWER, at MS ms of the machine's clock:
//                              mouse BUTTONS X Y | kbhit 0|1 | getch CODE | port BYTE |
//                              time HOUR MINUTE (a time of day read: the program
//                              steers by these; a replay has its own seconds)
//   MS SKIP shot|dump|dac FILE   after SKIP more reads, a picture of the screen (as the
//                            harness's script commands of the same names)
//   MS SKIP end              after SKIP more reads the session ended (the program ended
//                            there, or was stopped at its next read)
//
// Only changes take a line: a program polling an unchanged mouse for minutes adds one
// number. Each key read (getch) has its own line, so that a key pressed twice stays two.
// A delay answers nothing and never takes a line, but counts as a read. After the end
// line, and anywhere else, an output may stand without MS and SKIP ("dump end.bin"): it is
// written at that point (after the end: when the session ends). A picture's FILE is a plain
// file name (is_plain_file_name), written in the output folder.
//
// A line counts when its newline is there: the text of a recording cut off mid-line ends in
// a part of a line, which is left out. Only the end line counts without its newline, since
// nothing longer is cut to it.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "pc/tape.h"

namespace host {

constexpr std::string_view kMovieMagic = "trivanta-movie";
constexpr int kMovieVersion = 1;

struct MovieLine {
  enum class Kind { answer, output, end } kind = Kind::answer;
  uint64_t ms = 0;
  uint64_t at = 0;  // answer: its read's number (from 1); output, end: the reads before it
  pc::Answer answer;
  std::string command, file;  // an output's
  int line_number = 0;        // in the text, for messages
};

struct Movie {
  std::vector<MovieLine> lines;
  // Whether the movie has its end line. One without it was cut off (a crash, a power cut):
  // it plays to its last whole line, `last_line` of its text.
  bool ended = false;
  int last_line = 0;
};

// How a read is written: its word and how many numbers its answer keeps, each 0 to max.
struct ReadForm {
  pc::Read read;
  std::string_view word;
  int values;
  std::array<int, 4> max;
};
const ReadForm& form_of(pc::Read read);
// The form written with `word`, or nullptr (a delay is never written).
const ReadForm* form_named(std::string_view word);
// The word a movie gives a read ("mouse", "kbhit", ...).
std::string_view read_word(pc::Read read);
// Whether `word` is a picture line's (shot, dump, dac).
bool is_output(std::string_view word);
// Whether a lesson's picture line may write `name`: a plain file name (at most 255 bytes,
// no folder, no blank or control byte, not hidden, not "." or ".."), so that a lesson
// written by someone else can only ever write inside the folder it is played for.
bool is_plain_file_name(std::string_view name);

}  // namespace host
