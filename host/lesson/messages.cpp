/*
 * Builds the sentences as strings; nothing here prints, throws or keeps state. Each builder puts
 * together the Spanish and the English wording and in_language() picks one, while parts that are
 * the same in both stand outside that call. Text from a lesson's file goes through quoted(), which
 * walks it with printable_character() and falls back on escaped(). Command words, read names and
 * paths are put in as they stand, so a caller must not pass raw file text for those parameters.
 */
#include "host/lesson/messages.h"

#include "host/lesson/format.h"
#include "host/lesson/limits.h"
#include "host/words.h"

namespace host::lesson_message {

namespace {

// The length of the UTF-8 character at the front of `s` when it is a whole, shortest-form
// character that may be shown (U+00A0 and up, no surrogate), else 0.
size_t printable_character(std::string_view s) {
  // Reads bytes as unsigned, since a plain char may be negative and would fail the range
  // comparisons. There is no bounds check: `s` must not be empty.
  const auto at = [&](size_t i) { return static_cast<unsigned char>(s[i]); };
  const unsigned char lead = at(0);
  const size_t length = lead >= 0xf0 && lead <= 0xf4 ? 4 : lead >= 0xe0 ? 3 : lead >= 0xc2 ? 2 : 0;
  // The size is checked before the loop reads the bytes after the lead, so a character cut off at
  // the end of the text gives 0.
  if (length == 0 || s.size() < length) return 0;
  // The mask keeps the lead byte's payload bits, and each later byte adds six. For c3 a9, c3 & 1f
  // is 3, then 3 << 6 | 29 is e9, which is U+00E9, and the result is 2.
  uint32_t code = lead & (0x7f >> length);
  for (size_t i = 1; i < length; ++i) {
    if ((at(i) & 0xc0) != 0x80) return 0;
    code = (code << 6) | (at(i) & 0x3f);
  }
  // Indexed by length, so the first two entries are only fillers. It turns away longer forms of
  // small codes: e0 81 81 decodes to 41, below 800, and gives 0.
  const uint32_t smallest[] = {0, 0, 0x80, 0x800, 0x10000};
  if (code < smallest[length] || code > 0x10ffff || (code >= 0xd800 && code <= 0xdfff)) return 0;
  // ASCII also ends up as 0 and is left to escaped(). So does c2 85 (U+0085), whose two bytes are
  // then written one by one as \xc2\x85.
  return code >= 0xa0 ? length : 0;
}

// Printable ASCII comes back unchanged, a double quote included. The backslash is doubled so that
// a \x41 spelled out in the file can't be mistaken for an escape made here. The parameter is
// unsigned so that the shift gives a digit's index: 9b becomes 9 and b, written \x9b.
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

// The sentence in the run's language, both built (the few bytes this costs are spent only
// on a refusal).
std::string in_language(const std::string& spanish, const std::string& english) {
  // The copy gives the caller a string of its own, which outlives the temporaries both wordings
  // are usually built in.
  return std::string(in_run_language(spanish, english));
}

}  // namespace

// An empty text gives just the two quotes.
std::string quoted(std::string_view text) {
  std::string out = "\"";
  size_t i = 0;
  while (i < text.size()) {
    const size_t character = printable_character(text.substr(i));
    const std::string written = character ? std::string(text.substr(i, character))
                                          : escaped(static_cast<unsigned char>(text[i]));
    // The 1 taken off is the opening quote, which the bound leaves out. With 38 bytes written, a
    // four-byte escape would make 42, so the loop stops there; exactly 40 still fits.
    if (out.size() - 1 + written.size() > kQuotedBytes) break;
    out += written;
    // Only one byte is passed over after an escape, so the bytes of a broken character are each
    // looked at afresh.
    i += character ? character : 1;
  }
  out += '"';
  // The mark stands outside the closing quote, so it can't be taken for the file's own text. It
  // appears only when some of the text was left over.
  if (i < text.size()) out += "…";
  return out;
}

// The wanted line is made from the format's own constants, so it follows a change of version by
// itself.
std::string not_this_version(std::string_view first_line) {
  const std::string wanted =
      std::string("\"").append(kMovieMagic).append(" ").append(std::to_string(kMovieVersion)) +
      "\"";
  return quoted(first_line) +
         in_language(" no es " + wanted + ": una película de otra versión, o no es una película",
                     " is not " + wanted + ": a movie of another version, or not a movie");
}
std::string empty() { return in_language("vacío, no es una película", "empty, not a movie"); }
std::string expected_line() {
  return in_language("se esperaba MS SKIP READ ...", "expected MS SKIP READ ...");
}
// Takes the word as written rather than a number, so it can also show one too large to hold in an
// integer. The ms come from kLongestLessonMs (43200000), but the "12 horas" and "12 hours" are
// plain text and must be changed by hand along with it.
std::string later_than_a_lesson(std::string_view ms_word) {
  const std::string longest = std::to_string(kLongestLessonMs);
  return in_language("el momento " + quoted(ms_word) +
                         " ms es más tarde de lo que dura una lección como mucho (" + longest +
                         " ms, 12 horas)",
                     "the time " + quoted(ms_word) + " ms is later than a lesson can last (" +
                         longest + " ms, 12 hours)");
}
std::string time_runs_back(uint64_t ms) {
  const std::string when = " (" + std::to_string(ms) + " ms)";
  return in_language("el tiempo va hacia atrás" + when, "the time runs back" + when);
}
// The bound shown is the one for the longest lesson: 10 * 43200000 + 1000000 = 433000000 reads.
std::string skip_too_long(std::string_view skip_word) {
  const std::string most = " (" + std::to_string(kMostReads) + ")";
  return in_language(
      "un salto de " + quoted(skip_word) + " lecturas es más de lo que cabe en una lección" + most,
      "a skip of " + quoted(skip_word) + " reads is more than a lesson can hold" + most);
}
// Only words the refusal; the rule is most_reads_by(). By 2000 ms, for example, it allows 10 *
// 2000 + 1000000 = 1020000 reads.
std::string more_reads_than_a_session(uint64_t reads, uint64_t ms) {
  const std::string per_ms = std::to_string(kMostReadsPerMs);
  const std::string at_once = std::to_string(kMostReadsAtOnce);
  return std::to_string(reads) +
         in_language(" lecturas hasta los " + std::to_string(ms) +
                         " ms: más de las que hace una sesión (" + per_ms + " por ms, " + at_once +
                         " más como mucho)",
                     " reads by " + std::to_string(ms) + " ms: more than a session makes (" +
                         per_ms + " a ms, " + at_once + " more at most)");
}
std::string only_pictures_after_end() {
  return in_language("tras end solo puede venir shot, dump o dac",
                     "only shot, dump or dac may follow the end");
}
std::string needs_file_name(std::string_view command) {
  return std::string(command) + in_language(" necesita un nombre de archivo", " needs a file name");
}
std::string not_plain_name(std::string_view command, std::string_view name) {
  return std::string(command) + " " + quoted(name) +
         in_language(
             ": la imagen de una lección lleva un nombre de archivo simple (sin carpeta, "
             "sin espacios ni bytes de control, sin '.' al principio), y se escribe en "
             "la carpeta de salida",
             ": a lesson's picture takes a plain file name (no folder, no blank or "
             "control byte, not starting with '.'), written in the output folder");
}
std::string end_takes_nothing() {
  return in_language("end no lleva nada más", "end takes nothing more");
}
std::string unknown_line(std::string_view line) {
  return in_language("línea desconocida ", "unknown line ") + quoted(line);
}
std::string takes_numbers(std::string_view read, int values) {
  const std::string n = std::to_string(values);
  return std::string(read) + in_language(" lleva " + n + " números", " takes " + n + " numbers");
}
std::string bad_answer(std::string_view read, std::string_view value) {
  return in_language("respuesta de " + std::string(read) + " no válida ",
                     "bad " + std::string(read) + " answer ") +
         quoted(value);
}

// The order of the arguments matters, as both are read names: first what the program asked for,
// then what the movie's line holds.
std::string read_where_the_movie_has(std::string_view read, std::string_view movies) {
  return in_language(
      "el programa leyó " + std::string(read) + " donde la película tiene " + std::string(movies),
      "the program read " + std::string(read) + " where the movie has " + std::string(movies));
}
std::string read_the_movie_has_no_answer_for(std::string_view read) {
  return in_language("el programa leyó " + std::string(read) +
                         " antes de la línea de la película, que ahí no tiene respuesta para "
                         "esa lectura",
                     "the program read " + std::string(read) +
                         " before the movie's line, which has no answer for it there");
}
std::string picture_name_not_plain() {
  return in_language("el nombre de una imagen no es un nombre de archivo simple",
                     "a picture's name that is not a plain file name");
}
std::string picture_refused(std::string_view command, std::string_view name) {
  return in_language("se rechaza el " + std::string(command) + " " + quoted(name) +
                         " de la lección: una lección solo escribe nombres de archivo simples "
                         "en la carpeta de salida",
                     "the lesson's " + std::string(command) + " " + quoted(name) +
                         " is refused: a lesson writes only plain file names in the output "
                         "folder");
}

// The host:: is needed: inside this namespace the plain name finds this two-argument function,
// which hides the outer one.
std::string cannot_read(const std::string& path, const std::string& why) {
  return host::cannot_read(path) + ": " + why;
}
// The shift turns bytes into whole MiB (16 now). A bound that is not a whole number of MiB would
// be shown rounded down.
std::string larger_than_a_lesson() {
  return in_language("de más de ", "larger than ") + std::to_string(kLargestLessonBytes >> 20) +
         " MiB";
}
std::string not_a_lesson(const std::string& path, const std::string& why) {
  return path + in_language(" no es una lección grabada: ", " is not a recorded lesson: ") + why;
}
std::string cut_off(const std::string& path, int last_whole_line) {
  const std::string line = std::to_string(last_whole_line);
  return path + in_language(" no tiene final: se corta tras la línea " + line +
                                " (¿se paró la grabación por un fallo o un corte de luz?); se "
                                "reproduce hasta ahí",
                            " has no end: it was cut off after line " + line +
                                " (the recording stopped by a crash or a power cut?); it plays "
                                "to there");
}
// Starts in lower case and has no article to add, because cut_off() puts it where the path goes,
// at the front of its sentence.
std::string the_lesson() { return in_language("la lección", "the lesson"); }

}  // namespace host::lesson_message
