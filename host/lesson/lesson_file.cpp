/*
 * Reads a lesson's text from a file or pipe under a size limit and parses it into a movie. Files
 * are read by read_text, which reports trouble as a string; its callers either throw that as a
 * Failure or hand it back as a refusal. A stop signal is not an error: it clears any error and may
 * leave the text partial, so a caller that parses must check for it first.
 */
#include "host/lesson/lesson_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "host/failure.h"
#include "host/lesson/limits.h"
#include "host/lesson/messages.h"
#include "host/stop_signals.h"
#include "host/words.h"

namespace host {

namespace {

constexpr int kRefused = 2;

std::string kind_refused(const struct stat& st, Pipes pipes) {
  if (S_ISREG(st.st_mode) || (S_ISFIFO(st.st_mode) && pipes == Pipes::read)) return "";
  return S_ISDIR(st.st_mode) ? is_a_directory() : not_a_regular_file();
}

// The text, or "" with `error` set; what it had when a stop signal came.
std::string read_text(const std::string& path, Pipes pipes, std::string& error) {
  if (stop_signal()) return "";
  // Not blocking, neither in the opening (a FIFO with no writer yet) nor in the reads: the
  // waits happen in wait_readable, which a stop signal ends.
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
  if (fd < 0) {
    error = host::why_failed(errno);
    return "";
  }
  struct stat st = {};
  error = ::fstat(fd, &st) != 0 ? host::why_failed(errno) : kind_refused(st, pipes);
  // A regular file's size is known beforehand, so one too large is refused without reading it; a
  // FIFO's is not, and is checked as the text grows.
  if (error.empty() && S_ISREG(st.st_mode) &&
      static_cast<uintmax_t>(st.st_size) > kLargestLessonBytes)
    error = lesson_message::larger_than_a_lesson();
  std::string text;
  if (error.empty()) {
    char buf[65536];
    while (wait_readable(fd)) {
      const ssize_t n = ::read(fd, buf, sizeof buf);
      if (n == 0) break;
      if (n < 0) {
        // Nothing to read yet, or an interrupted call: back to wait_readable rather than failing.
        if (errno == EAGAIN || errno == EINTR) continue;
        error = host::why_failed(errno);
        break;
      }
      text.append(buf, static_cast<size_t>(n));
      if (text.size() > kLargestLessonBytes) {  // a pipe, or a file that grew
        error = lesson_message::larger_than_a_lesson();
        break;
      }
    }
  }
  ::close(fd);
  if (stop_signal()) error.clear();
  return error.empty() ? text : "";
}

}  // namespace

std::string read_lesson_text(const std::string& path, Pipes pipes) {
  std::string error;
  std::string text = read_text(path, pipes, error);
  if (!error.empty()) throw Failure(kRefused, lesson_message::cannot_read(path, error));
  return text;
}

LessonCheck check_lesson(std::string_view text) {
  if (text.size() > kLargestLessonBytes)
    return {std::nullopt, lesson_message::larger_than_a_lesson()};
  return read_movie(text);
}

LessonCheck check_lesson_file(const std::string& path, Pipes pipes) {
  std::string error;
  const std::string text = read_text(path, pipes, error);
  if (!error.empty()) return {std::nullopt, lesson_message::cannot_read(path, error)};
  // A text cut short by a stop must not be judged as if it were whole, so the result holds neither
  // movie nor refusal.
  if (stop_signal()) return {};
  LessonCheck check = check_lesson(text);
  if (!check.movie) check.refusal = lesson_message::not_a_lesson(path, check.refusal);
  return check;
}

// When nothing is thrown, an empty result means that a stop signal came.
std::optional<Movie> read_lesson_file(const std::string& path, Pipes pipes) {
  LessonCheck check = check_lesson_file(path, pipes);
  if (!check.refusal.empty()) throw Failure(kRefused, check.refusal);
  return std::move(check.movie);
}

void warn_if_cut_off(std::string_view program, const std::string& path, const Movie& movie) {
  if (movie.ended) return;
  // The precision is needed because a string_view need not end in a null byte.
  std::fprintf(stderr, "%.*s: %s\n", static_cast<int>(program.size()), program.data(),
               warning(lesson_message::cut_off(path, movie.last_line)).c_str());
}

}  // namespace host
