#include "hosts/headless/output_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <string>

#include "host/failure.h"
#include "host/words.h"
#include "hosts/headless/open_output.h"

namespace headless {

namespace {

host::Failure cannot_write(const std::string& path, int error) {
  return host::Failure(2, host::cannot_write(path) + ": " + host::why_failed(error));
}

// Makes a new file beside `target` (TARGET.part-PID-N), its mode 0666 less the umask; its
// descriptor, or -1.
int create_beside(const std::string& target, std::string& name) {
  static unsigned made = 0;
  for (int tries = 0; tries < 100; ++tries) {
    name = target + ".part-" + std::to_string(::getpid()) + "-" + std::to_string(++made);
    const int fd = ::open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOCTTY, 0666);
    if (fd >= 0 || errno != EEXIST) return fd;
  }
  return -1;
}

}  // namespace

OutputFile::~OutputFile() { discard(); }

void OutputFile::open(const std::string& path) {
  path_ = target_ = path;
  struct stat st = {};
  const bool exists = ::stat(path.c_str(), &st) == 0;
  int fd = -1;
  if (exists && S_ISDIR(st.st_mode)) throw cannot_write(path, EISDIR);
  if (exists && !S_ISREG(st.st_mode)) {
    fd = open_output(path, 0);
    if (fd < 0) throw cannot_write(path, errno);
  } else {
    if (exists && ::access(path.c_str(), W_OK) != 0) throw cannot_write(path, errno);
    struct stat link = {};
    if (::lstat(path.c_str(), &link) == 0 && S_ISLNK(link.st_mode)) {
      char resolved[PATH_MAX];
      if (!::realpath(path.c_str(), resolved)) throw cannot_write(path, errno);
      target_ = resolved;  // written where the link leads, the link left as it is
    }
    std::string name;
    fd = create_beside(target_, name);
    if (fd < 0) throw cannot_write(path, errno);
    temp_ = name;
    if (exists) ::fchmod(fd, st.st_mode & 07777);  // the file it replaces keeps its mode
  }
  file_ = ::fdopen(fd, "wb");
  if (!file_) {
    const int error = errno;
    ::close(fd);
    discard();
    throw cannot_write(path, error);
  }
}

bool OutputFile::close() {
  if (!file_) return false;
  bool written = std::fflush(file_) == 0 && !std::ferror(file_);
  // On the disk before it takes the name, so that a power cut leaves the old file or
  // the new one, not an empty one.
  if (!temp_.empty()) written = ::fsync(::fileno(file_)) == 0 && written;
  written = std::fclose(file_) == 0 && written;
  file_ = nullptr;
  if (temp_.empty()) return written;
  if (written && ::rename(temp_.c_str(), target_.c_str()) == 0) {
    temp_.clear();
    return true;
  }
  discard();
  return false;
}

void OutputFile::discard() {
  if (file_) std::fclose(file_);
  file_ = nullptr;
  if (!temp_.empty()) ::unlink(temp_.c_str());
  temp_.clear();
}

}  // namespace headless
