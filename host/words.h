// The hosts' own words on the terminal (their failures, warnings and notes) in the run's
// language, as the program speaks it: Spanish unless the run was told --lang en. A host sets
// the language once its command line is read; what it says before that is Spanish.
#pragma once

#include <string>
#include <string_view>

namespace host {

// The language the hosts' words are in from now on: "en" English, anything else Spanish.
void speak_words_in(std::string_view language);

// The text for the run's language.
std::string_view in_run_language(std::string_view spanish, std::string_view english);

// Why a system call failed (an errno value), in the run's language: the C library's words
// in English, the common reasons in Spanish (others as the C library says them).
std::string why_failed(int error);

// "line N: WHY", as every refusal of a file's line starts (a lesson's, a script's).
std::string at_line(int line, std::string_view why);
// "warning: WHAT": how a host's warning starts, after its name.
std::string warning(std::string_view what);

// The sentences the hosts say of a file or a window, with what follows them (": WHY").
std::string cannot_read(std::string_view path);
std::string cannot_write(std::string_view path);
std::string cannot_write_into(std::string_view dir);
std::string cannot_read_pictures_from(std::string_view dir);
std::string cannot_open_a_window();
std::string not_a_directory();
std::string is_a_directory();
std::string not_a_regular_file();

}  // namespace host
