#include "hosts/headless/output_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>

#include "host/failure.h"
#include "hosts/headless/open_output.h"

namespace headless {

namespace {

host::Failure cannot_write(const std::string& path, int error) {
  return host::Failure(2, "cannot write " + path + ": " + std::strerror(error));
}

// The mode a file made now gets: 0666 less the umask.
mode_t new_file_mode() {
  const mode_t mask = ::umask(0);
  ::umask(mask);
  return 0666 & ~mask;
}

}  // namespace

OutputFile::~OutputFile() { discard(); }

void OutputFile::open(const std::string& path) {
  path_ = target_ = path;
  struct stat st {};
  const bool exists = ::stat(path.c_str(), &st) == 0;
  int fd = -1;
  if (exists && S_ISDIR(st.st_mode)) throw cannot_write(path, EISDIR);
  if (exists && !S_ISREG(st.st_mode)) {
    fd = open_output(path, 0);
    if (fd < 0) throw cannot_write(path, errno);
  } else {
    if (exists && ::access(path.c_str(), W_OK) != 0) throw cannot_write(path, errno);
    struct stat link {};
    if (::lstat(path.c_str(), &link) == 0 && S_ISLNK(link.st_mode)) {
      char resolved[PATH_MAX];
      if (!::realpath(path.c_str(), resolved)) throw cannot_write(path, errno);
      target_ = resolved;  // written where the link leads, the link left as it is
    }
    std::string name = target_ + ".part-XXXXXX";
    fd = ::mkstemp(name.data());
    if (fd < 0) throw cannot_write(path, errno);
    temp_ = name;
    ::fcntl(fd, F_SETFD, FD_CLOEXEC);
    ::fchmod(fd, exists ? st.st_mode & 07777 : new_file_mode());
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
