#include "host/lesson/messages.h"

#include "host/lesson/format.h"
#include "host/lesson/limits.h"
#include "host/words.h"

namespace host::lesson_message {

namespace {

// The length of the UTF-8 character at the front of `s` when it is a whole, shortest-form
// character that may be shown (U+00A0 and up, no surrogate), else 0.
size_t printable_character(std::string_view s) {
  const auto at = [&](size_t i) { return static_cast<unsigned char>(s[i]); };
  const unsigned char lead = at(0);
  const size_t length = lead >= 0xf0 && lead <= 0xf4 ? 4 : lead >= 0xe0 ? 3 : lead >= 0xc2 ? 2 : 0;
  if (length == 0 || s.size() < length) return 0;
  uint32_t code = lead & (0x7f >> length);
  for (size_t i = 1; i < length; ++i) {
    if ((at(i) & 0xc0) != 0x80) return 0;
    code = (code << 6) | (at(i) & 0x3f);
  }
  const uint32_t smallest[] = {0, 0, 0x80, 0x800, 0x10000};
  if (code < smallest[length] || code > 0x10ffff || (code >= 0xd800 && code <= 0xdfff)) return 0;
  return code >= 0xa0 ? length : 0;
}

std::string escaped(unsigned char byte) {
  switch (byte) {
    case '\t':
      return "\\t";
    case '\r':
      return "\\r";
    case '\n':
      return "\\n";
    case '\\':
      return "\\\\";
  }
  if (byte >= 0x20 && byte < 0x7f) return std::string(1, static_cast<char>(byte));
  const char* digits = "0123456789abcdef";
  return std::string{'\\', 'x', digits[byte >> 4], digits[byte & 15]};
}

}  // namespace

std::string quoted(std::string_view text) {
  std::string out = "\"";
  size_t i = 0;
  while (i < text.size()) {
    const size_t character = printable_character(text.substr(i));
    const std::string written = character ? std::string(text.substr(i, character))
                                          : escaped(static_cast<unsigned char>(text[i]));
    if (out.size() - 1 + written.size() > kQuotedBytes) break;
    out += written;
    i += character ? character : 1;
  }
  out += '"';
  if (i < text.size()) out += "…";
  return out;
}

std::string not_this_version(std::string_view first_line) {
  return quoted(first_line) + " is not \"" + std::string(kMovieMagic) + " " +
         std::to_string(kMovieVersion) + "\": a movie of another version, or not a movie";
}
std::string empty() { return "empty, not a movie"; }
std::string expected_line() { return "expected MS SKIP READ ..."; }
std::string later_than_a_lesson(std::string_view ms_word) {
  return "the time " + quoted(ms_word) + " ms is later than a lesson can last (" +
         std::to_string(kLongestLessonMs) + " ms, 12 hours)";
}
std::string time_runs_back(uint64_t ms) {
  return "the time runs back (" + std::to_string(ms) + " ms)";
}
std::string skip_too_long(std::string_view skip_word) {
  return "a skip of " + quoted(skip_word) + " reads is more than a lesson can hold (" +
         std::to_string(kMostReads) + ")";
}
std::string more_reads_than_a_session(uint64_t reads, uint64_t ms) {
  return std::to_string(reads) + " reads by " + std::to_string(ms) +
         " ms: more than a session makes (" + std::to_string(kMostReadsPerMs) + " a ms, " +
         std::to_string(kMostReadsAtOnce) + " more at most)";
}
std::string only_pictures_after_end() { return "only shot, dump or dac may follow the end"; }
std::string needs_file_name(std::string_view command) {
  return std::string(command) + " needs a file name";
}
std::string not_plain_name(std::string_view command, std::string_view name) {
  return std::string(command) + " " + quoted(name) +
         ": a lesson's picture takes a plain file name (no folder, no blank or control byte, "
         "not starting with '.'), written in the output folder";
}
std::string end_takes_nothing() { return "end takes nothing more"; }
std::string unknown_line(std::string_view line) { return "unknown line " + quoted(line); }
std::string takes_numbers(std::string_view read, int values) {
  return std::string(read) + " takes " + std::to_string(values) + " numbers";
}
std::string bad_answer(std::string_view read, std::string_view value) {
  return "bad " + std::string(read) + " answer " + quoted(value);
}

std::string cannot_read(const std::string& path, const std::string& why) {
  return host::cannot_read(path) + ": " + why;
}
std::string larger_than_a_lesson() {
  return std::string(in_run_language("de más de ", "larger than ")) +
         std::to_string(kLargestLessonBytes >> 20) + " MiB";
}
std::string not_a_lesson(const std::string& path, const std::string& why) {
  return path + " is not a recorded lesson: " + why;
}
std::string cut_off(const std::string& path, int last_whole_line) {
  return path + " has no end: it was cut off after line " + std::to_string(last_whole_line) +
         " (the recording stopped by a crash or a power cut?); it plays to there";
}

}  // namespace host::lesson_message
