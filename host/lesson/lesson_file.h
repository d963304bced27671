// The one way every host reads a lesson's file (the window's --play, the harness's
// --script, the page's lessons): at most kLargestLessonBytes, from a regular file or, where
// the host takes one, a pipe, without ever blocking a stop signal; then checked by the
// reader, and a lesson cut off said so once.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "host/lesson/format.h"
#include "host/lesson/reader.h"

namespace host {

// Whether a pipe (a FIFO, a shell's process substitution) is read until its writer ends:
// the harness takes its script from one; the window refuses it, since a window that waits
// for a writer before it opens would look hung.
enum class Pipes { read, refuse };

// The whole text of the file at `path`. Throws host::Failure (exit code 2, "no se puede
// leer PATH: WHY") for a directory, a device, a refused pipe, an unreadable file or one larger
// than kLargestLessonBytes. The waits (a FIFO with no writer yet, a slow writer) end at a
// stop signal: it then returns what it had, and the caller looks at the stop signal next.
std::string read_lesson_text(const std::string& path, Pipes pipes);

// A lesson's bytes read as a movie: the movie, or why it is refused (one line, without a
// path: "line N: ..." or the size's bound). What every host takes is exactly what this
// takes. Throws nothing (the page cannot catch).
using LessonCheck = MovieReading;
LessonCheck check_lesson(std::string_view text);
// The file read and checked, throwing nothing: a refusal names the path ("no se puede leer
// PATH: WHY", "PATH no es una lección grabada: WHY"); with neither movie nor refusal when a
// stop signal came while it read.
LessonCheck check_lesson_file(const std::string& path, Pipes pipes);

// check_lesson_file for hosts that catch: the movie, host::Failure (exit code 2) with the
// refusal, or nothing when a stop signal came while it read.
std::optional<Movie> read_lesson_file(const std::string& path, Pipes pipes);

// "PROGRAM: aviso: PATH no tiene final: ..." on stderr for a lesson cut off; nothing for a
// whole one. Each host calls it once, when it has read the lesson.
void warn_if_cut_off(std::string_view program, const std::string& path, const Movie& movie);

}  // namespace host
