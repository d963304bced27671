#include "hosts/headless/open_output.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <ctime>

#include "host/stop_signals.h"

namespace headless {

namespace {

// Sleeps `ms` or until a stop signal comes; false when one has come. The stop signals are
// held back while the flag is looked at and let in only during the sleep, so that one that
// comes between the look and the sleep still ends it.
bool sleep_unless_stopped(long ms) {
#ifdef __EMSCRIPTEN__
  (void)ms;  // no signals there, and nothing is waited for
  return !host::stop_signal();
#else
  sigset_t stops, previous;
  sigemptyset(&stops);
  for (int number : {SIGINT, SIGTERM, SIGHUP}) sigaddset(&stops, number);
  sigprocmask(SIG_BLOCK, &stops, &previous);
  sigset_t during = previous;
  for (int number : {SIGINT, SIGTERM, SIGHUP}) sigdelset(&during, number);
  if (!host::stop_signal()) {
    const timespec span{ms / 1000, ms % 1000 * 1000000};
    ppoll(nullptr, 0, &span, &during);
  }
  sigprocmask(SIG_SETMASK, &previous, nullptr);
  return !host::stop_signal();
#endif
}

// Whether an open that failed did so only because `path` is a FIFO nobody reads yet (a
// device without its hardware gives the same error, and is not waited for).
bool fifo_without_reader(const std::string& path) {
  if (errno != ENXIO) return false;
  struct stat st = {};
  const bool fifo = ::stat(path.c_str(), &st) == 0 && S_ISFIFO(st.st_mode);
  errno = ENXIO;
  return fifo;
}

}  // namespace

int open_output(const std::string& path, int flags) {
  // Not blocking in the open: a FIFO without a reader answers ENXIO at once, and is tried
  // again a little later until one comes.
  for (;;) {
    if (host::stop_signal()) {
      errno = EINTR;
      return -1;
    }
    const int fd = ::open(path.c_str(), flags | O_WRONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY, 0666);
    if (fd >= 0) {
      const int status = ::fcntl(fd, F_GETFL);
      if (status == -1 || ::fcntl(fd, F_SETFL, status & ~O_NONBLOCK) == -1) {
        const int error = errno;
        ::close(fd);
        errno = error;
        return -1;
      }
      return fd;
    }
    if (!fifo_without_reader(path) || !sleep_unless_stopped(20)) {
      if (host::stop_signal()) errno = EINTR;
      return -1;
    }
  }
}

std::FILE* open_output_stream(const std::string& path) {
  const int fd = open_output(path, O_CREAT | O_TRUNC);
  if (fd < 0) return nullptr;
  std::FILE* file = ::fdopen(fd, "wb");
  if (!file) ::close(fd);
  return file;
}

}  // namespace headless
