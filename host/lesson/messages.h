// Every sentence the reading and playing of a lesson says, in one place and in the run's
// language (host/words.h): the reader's refusals (each one line, quoting the file's text
// only through quoted()), the file reader's, the note on a lesson cut off, and why a replay
// stops. The file's own words (mouse, getch, end, dump, ...) stay as written in every
// language. A lesson is outside input, so nothing of its text reaches a terminal or a page
// as it is.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace host::lesson_message {

// The most bytes a message quotes of a lesson's text, as written (escapes and all), so that
// no message is longer than its words and this.
constexpr size_t kQuotedBytes = 40;

// `text` in double quotes, at most kQuotedBytes written ("…" after a cut one), each byte
// that is not printable written as \xHH (\t, \r, \n, \\ as such): control bytes and bytes
// that are no part of a UTF-8 character, and the characters U+0080 to U+009F, which some
// terminals take as controls too. A character or an escape is never cut in two.
std::string quoted(std::string_view text);

// The reader's refusals, without "line N: " (the reader puts it before them).
std::string not_this_version(std::string_view first_line);
std::string empty();
std::string expected_line();
std::string later_than_a_lesson(std::string_view ms_word);
std::string time_runs_back(uint64_t ms);
std::string skip_too_long(std::string_view skip_word);
std::string more_reads_than_a_session(uint64_t reads, uint64_t ms);
std::string only_pictures_after_end();
std::string needs_file_name(std::string_view command);
std::string not_plain_name(std::string_view command, std::string_view name);
std::string end_takes_nothing();
std::string unknown_line(std::string_view line);
std::string takes_numbers(std::string_view read, int values);
std::string bad_answer(std::string_view read, std::string_view value);

// Why a replay left the lesson's path (after "line N: "): the program made the read `read`
// where the lesson has the read `movies`, or one the lesson has no answer for there.
std::string read_where_the_movie_has(std::string_view read, std::string_view movies);
std::string read_the_movie_has_no_answer_for(std::string_view read);
// A picture line a script cannot hold (after "line N: "), and one a replay refuses to write.
std::string picture_name_not_plain();
std::string picture_refused(std::string_view command, std::string_view name);

// The file reader's, with the file's path (which the user gave, not the file).
std::string cannot_read(const std::string& path, const std::string& why);
std::string larger_than_a_lesson();
std::string not_a_lesson(const std::string& path, const std::string& why);
// A lesson without its end line, played to its last whole line.
std::string cut_off(const std::string& path, int last_whole_line);
// What cut_off names a lesson that has no path (the page's).
std::string the_lesson();

}  // namespace host::lesson_message
