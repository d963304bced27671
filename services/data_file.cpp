#include "services/data_file.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

// Read-only (the program never writes its data files, and a read-only installation must
// still show its pictures), through a descriptor that cannot block on open (a FIFO without
// a writer), whose identity is taken from that descriptor, so that the bytes and the
// identity belong to the same file.
DataFileBytes read_data_file(const char* path, size_t limit) {
  DataFileBytes file;
  int fd = ::open(path, O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
  if (fd < 0) {
    file.missing = errno == ENOENT;
    file.error_number = errno;
    return file;
  }
  if (fstat(fd, &file.identity) != 0) {
    file.error_number = errno;
  } else if (!S_ISREG(file.identity.st_mode)) {
    file.not_regular = true;
  }
  if (!file.was_read()) {
    ::close(fd);
    return file;
  }
  file.bytes.resize(std::min(limit, static_cast<size_t>(file.identity.st_size)));
  size_t got = 0;
  while (got < file.bytes.size()) {
    ssize_t n = ::read(fd, file.bytes.data() + got, file.bytes.size() - got);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;  // shrunk while read, or an error: keep what was read
    got += static_cast<size_t>(n);
  }
  ::close(fd);
  file.bytes.resize(got);
  return file;
}
