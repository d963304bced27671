// The page's question about a lesson's file before it plays it (one the person dropped, or
// one from the shelf or ?leccion=): whether the program takes it, and if not, why, in the
// very words of the window and the harness, since all three read it with one reader.
#include <emscripten.h>

#include <cstddef>
#include <string>
#include <string_view>

#include "host/lesson/lesson_file.h"
#include "host/lesson/limits.h"
#include "host/lesson/messages.h"
#include "host/words.h"

namespace {
std::string g_message;  // of the last lesson checked
}  // namespace

extern "C" {
// The language the lesson's refusals are told in ("en" English, else Spanish): the page's,
// since the instance that checks lessons for it never runs the program with --lang.
EMSCRIPTEN_KEEPALIVE void web_words_in(const char* language) {
  host::speak_words_in(language ? language : "");
}
// Whether the program takes the lesson in the `length` bytes at `bytes` (a NUL byte is one
// of them): 1, or 0 with the reason in web_lesson_message.
EMSCRIPTEN_KEEPALIVE int web_lesson_check(const char* bytes, size_t length) {
  host::LessonCheck check = host::check_lesson(std::string_view(bytes, length));
  if (!check.movie) {
    g_message = check.refusal;
    return 0;
  }
  namespace says = host::lesson_message;
  g_message = check.movie->ended ? "" : says::cut_off(says::the_lesson(), check.movie->last_line);
  return 1;
}
// One line about the last lesson checked: why it was refused; for one taken, that it has no
// end (cut off, it plays to its last whole line), or "" (valid until the next check).
EMSCRIPTEN_KEEPALIVE const char* web_lesson_message() { return g_message.c_str(); }
// The most bytes a lesson's file may have: the page reads no more of a file than one byte
// beyond, which the check then refuses as larger than a lesson.
EMSCRIPTEN_KEEPALIVE double web_lesson_largest_bytes() {
  return static_cast<double>(host::kLargestLessonBytes);
}
}
