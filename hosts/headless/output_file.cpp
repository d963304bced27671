#include "hosts/headless/output_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "host/failure.h"

namespace headless {

OutputFile::~OutputFile() {
  if (file_) std::fclose(file_);
}

namespace {

host::Failure cannot_write(const std::string& path) {
  return host::Failure(2, "cannot write " + path + ": " + std::strerror(errno));
}

}  // namespace

void OutputFile::open(const std::string& path) {
  path_ = path;
  // Created when it is not there, so that a refused run can remove exactly what it made.
  int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOCTTY, 0666);
  created_ = fd >= 0;
  if (fd < 0 && errno == EEXIST) fd = ::open(path.c_str(), O_WRONLY | O_CLOEXEC | O_NOCTTY);
  struct stat st = {};
  if (fd < 0 || ::fstat(fd, &st) != 0) {
    const host::Failure failure = cannot_write(path);
    if (fd >= 0) ::close(fd);
    throw failure;
  }
  regular_ = S_ISREG(st.st_mode);
  device_ = st.st_dev;
  inode_ = st.st_ino;
  file_ = ::fdopen(fd, "wb");
  if (!file_) {
    const host::Failure failure = cannot_write(path);
    ::close(fd);
    discard();
    throw failure;
  }
}

void OutputFile::begin() {
  if (!file_ || !regular_) return;
  begun_ = true;
  if (::ftruncate(::fileno(file_), 0) != 0) throw cannot_write(path_);
}

bool OutputFile::close() {
  if (!file_) return false;
  const bool written = std::fflush(file_) == 0 && !std::ferror(file_);
  const bool closed = std::fclose(file_) == 0;
  file_ = nullptr;
  return written && closed;
}

void OutputFile::discard() {
  if (file_) std::fclose(file_);
  file_ = nullptr;
  struct stat st = {};
  if (regular_ && (created_ || begun_) && ::lstat(path_.c_str(), &st) == 0 && S_ISREG(st.st_mode) &&
      st.st_dev == device_ && st.st_ino == inode_)
    ::unlink(path_.c_str());
  regular_ = false;
}

}  // namespace headless
