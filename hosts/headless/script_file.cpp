/*
 * Opens the script without blocking, refuses what is neither a regular file nor a FIFO, then
 * alternates between waiting for text and reading it until the end. Problems found after the
 * opening are kept in `error` rather than thrown at once, so that every such path reaches the
 * close first.
 */
#include "hosts/headless/script_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstring>

#include "host/failure.h"
#include "host/stop_signals.h"

namespace headless {

std::string read_script_file(const std::string& path) {
  if (host::stop_signal()) return "";
  std::string error;
  // Not blocking, neither in the opening (a FIFO with no writer yet) nor in the reads: the
  // waits happen in host::wait_readable, which a stop signal ends.
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
  if (fd < 0) throw host::Failure(2, "cannot read " + path + ": " + std::strerror(errno));
  struct stat st = {};
  std::string text;
  if (::fstat(fd, &st) != 0 || !(S_ISREG(st.st_mode) || S_ISFIFO(st.st_mode))) {
    error = S_ISDIR(st.st_mode) ? "is a directory" : "is not a file";
  } else if (S_ISREG(st.st_mode) && static_cast<uintmax_t>(st.st_size) > kMaxScriptBytes) {
    error = "larger than 16 MiB";
  } else {
    char buf[65536];
    while (host::wait_readable(fd)) {
      const ssize_t n = ::read(fd, buf, sizeof buf);
      if (n == 0) break;
      if (n < 0) {
        // Nothing to read yet, or an interrupted call: back to the wait, which also looks for a
        // stop signal.
        if (errno == EAGAIN || errno == EINTR) continue;
        error = std::strerror(errno);
        break;
      }
      text.append(buf, static_cast<size_t>(n));
      // Checked after each read too, since a FIFO tells no size beforehand and a file can grow.
      if (text.size() > kMaxScriptBytes) {
        error = "larger than 16 MiB";
        break;
      }
    }
  }
  ::close(fd);
  if (!error.empty() && !host::stop_signal())
    throw host::Failure(2, "cannot read " + path + ": " + error);
  return text;
}

}  // namespace headless
