/*
 * Streams a recording into a file or FIFO through a non-blocking descriptor, with kept_ as the
 * buffer in between. take() only appends; write_now(), called by at_turn(), finish() and the
 * destructor, moves bytes from the front of kept_ to fd_ and leaves what the descriptor refuses
 * for a later call. failed_ is never reset: once it is set, nothing more is kept or written.
 * finish() has to be the last call, since a later write_now() would open the path again.
 */
#include "hosts/sdl/recording_file.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>

#include "host/failure.h"
#include "host/words.h"

namespace sdl {

RecordingFile::RecordingFile(std::string program, std::string path)
    : program_(std::move(program)), path_(std::move(path)) {
  // A reader of a FIFO or pipe that goes away must end the recording, not the window.
  ::signal(SIGPIPE, SIG_IGN);
  // With O_NONBLOCK, opening a FIFO that has no reader fails with ENXIO instead of blocking, and
  // later writes to a full pipe return EAGAIN.
  fd_ = ::open(path_.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_NONBLOCK | O_CLOEXEC, 0666);
  if (fd_ < 0 && errno == ENXIO) {  // a FIFO that nobody reads yet
    say(std::string(host::in_run_language("nadie lee aún ", "nobody reads ")) + path_ +
        std::string(host::in_run_language(": la grabación espera a quien la lea",
                                          " yet: the recording waits for a reader")));
    return;
  }
  if (fd_ < 0) throw host::Failure(1, host::cannot_write(path_) + ": " + host::why_failed(errno));
  struct stat st = {};
  seekable_ = ::fstat(fd_, &st) == 0 && S_ISREG(st.st_mode);
}

RecordingFile::~RecordingFile() {
  // Negative after a finish() that closed it, or when no reader ever came; in that case the kept
  // lines are dropped.
  if (fd_ < 0) return;
  write_now();  // a run that ended by a failure keeps what it recorded
  ::close(fd_);
}

void RecordingFile::say(const std::string& what) const {
  std::fprintf(stderr, "%s: %s\n", program_.c_str(), what.c_str());
}

void RecordingFile::fail(const std::string& why) {
  failed_ = true;
  kept_.clear();
  kept_.shrink_to_fit();
  say(host::cannot_write(path_) + ": " + why +
      std::string(host::in_run_language("; la sesión sigue sin su grabación",
                                        "; the session goes on without its recording")));
}

void RecordingFile::take(std::string_view lines) {
  if (failed_) return;
  kept_ += lines;
  // Checked after appending, so exactly 64 MiB is still accepted. What a slow reader has not taken
  // yet counts too.
  if (kept_.size() > kMostKept)
    fail(std::string(
        host::in_run_language("nadie la leyó, y sus líneas no caben en la memoria",
                              "nobody read it, and its lines would not fit in memory")));
}

bool RecordingFile::open_for_reader() {
  if (fd_ >= 0) return true;
  // Without O_CREAT or O_TRUNC, as the path already existed when the constructor got ENXIO. The
  // same error here means there is still no reader and is retried quietly; any other ends the
  // recording.
  fd_ = ::open(path_.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd_ >= 0) return true;
  if (errno != ENXIO) fail(host::why_failed(errno));
  return false;
}

void RecordingFile::write_now() {
  if (failed_ || !open_for_reader()) return;
  size_t done = 0;
  while (done < kept_.size()) {
    const ssize_t n = ::write(fd_, kept_.data() + done, kept_.size() - done);
    if (n > 0) {
      done += static_cast<size_t>(n);
      passed_on_ = passed_on_ || !seekable_;
    } else if (n < 0 && errno == EINTR) {
      continue;
    } else if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
      break;  // a reader that is full for now: the rest at a later turn
    } else {
      fail(n < 0 ? host::why_failed(errno)
                 : std::string(host::in_run_language("no se escribió nada", "nothing written")));
      return;
    }
  }
  // Only the accepted bytes go: if 10000 are kept and the pipe takes 4096 before EAGAIN, the last
  // 5904 stay in order for the next call.
  kept_.erase(0, done);
}

void RecordingFile::at_turn(uint64_t now_us) {
  if (now_us - last_write_us_ < kWriteEveryUs) return;
  last_write_us_ = now_us;
  write_now();
}

void RecordingFile::start_over() {
  if (failed_) return;
  kept_.clear();
  // A FIFO that has received nothing needs neither branch, because clearing kept_ was enough. For
  // a regular file both calls are needed: ftruncate does not move the write offset, and writing on
  // from the old one would leave a gap of zero bytes at the start.
  if (passed_on_) {
    fail(std::string(host::in_run_language(
        "lo que ya pasó de la primera vuelta de la lección no se puede retirar cuando la "
        "lección vuelve a empezar",
        "what it passed on of the lesson's first run cannot be taken back when the lesson "
        "plays again from its start")));
  } else if (seekable_ && (::ftruncate(fd_, 0) != 0 || ::lseek(fd_, 0, SEEK_SET) != 0)) {
    fail(host::why_failed(errno));
  }
}

bool RecordingFile::finish() {
  write_now();
  // The deadline is fixed once and each poll gets only the time left, so a reader that takes a
  // little at a time cannot stretch the wait.
  const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(2);
  while (!failed_ && !kept_.empty() && fd_ >= 0) {
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
        until - std::chrono::steady_clock::now());
    if (left.count() <= 0) break;
    pollfd p{fd_, POLLOUT, 0};
    if (::poll(&p, 1, static_cast<int>(left.count())) < 0 && errno != EINTR) break;
    write_now();
  }
  if (failed_) return false;
  if (!kept_.empty()) {
    failed_ = true;
    say(host::cannot_write(path_) + ": " +
        std::string(fd_ < 0 ? host::in_run_language("nadie la leyó", "nobody read it")
                            : host::in_run_language("quien la leía no tomó su final",
                                                    "its reader did not take the end of it")));
    return false;
  }
  // close can report a write error that came late, so its result counts. fd_ is reset on this path
  // too, which keeps the destructor from closing the same descriptor twice.
  if (fd_ >= 0 && ::close(fd_) != 0) {
    fd_ = -1;
    failed_ = true;
    say(host::cannot_write(path_) + ": " + host::why_failed(errno));
    return false;
  }
  fd_ = -1;
  return true;
}

}  // namespace sdl
