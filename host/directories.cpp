#include "host/directories.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <system_error>

#include "host/words.h"

namespace host {

namespace fs = std::filesystem;

namespace {

std::vector<std::string> missing_in(const std::string& dir, const std::vector<std::string>& names) {
  std::vector<std::string> missing;
  for (const std::string& name : names) {
    std::error_code ec;
    if (!fs::is_regular_file(pc::Disk::join(dir, name), ec)) missing.push_back(name);
  }
  return missing;
}

bool same_directory(const std::string& a, const std::string& b) {
  std::error_code ec;
  return fs::equivalent(a.empty() ? "." : a, b.empty() ? "." : b, ec);
}

// The user's own runtime directory: a directory itself (not a link to one), owned by the
// user, that nobody else may enter. Anything else could be another user's trap.
bool private_runtime_dir(std::string dir) {
  while (dir.size() > 1 && dir.back() == '/') dir.pop_back();  // "dir/" would follow a link
  struct stat st;
  return dir[0] == '/' && ::lstat(dir.c_str(), &st) == 0 && S_ISDIR(st.st_mode) &&
         st.st_uid == ::geteuid() && (st.st_mode & 0777) == 0700;
}

// $XDG_RUNTIME_DIR when it is the user's own, else $TMPDIR when it is an absolute
// directory, else /tmp.
std::string temporary_root() {
  const char* runtime = std::getenv("XDG_RUNTIME_DIR");
  if (runtime && runtime[0] && private_runtime_dir(runtime)) return runtime;
  const char* tmpdir = std::getenv("TMPDIR");
  std::error_code ec;
  if (tmpdir && tmpdir[0] == '/' && fs::is_directory(tmpdir, ec)) return tmpdir;
  return "/tmp";
}

constexpr char kPrefix[] = "trivanta-";
constexpr char kLockName[] = "lock";

// Whether `name` is one mkdtemp makes from "trivanta-XXXXXX".
bool run_directory_name(const std::string& name) {
  const size_t prefix = sizeof kPrefix - 1;
  if (name.size() != prefix + 6 || name.compare(0, prefix, kPrefix) != 0) return false;
  return std::all_of(name.begin() + prefix, name.end(),
                     [](unsigned char c) { return std::isalnum(c); });
}

// Whether `dir` holds nothing but what a run makes before its lock has its name: a run
// writes its pieces only once locked, so anything else is not a run's (a user's folder
// that happens to have such a name).
bool holds_only_a_new_lock(const std::string& dir) {
  std::error_code ec;
  for (fs::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec))
    if (it->path().filename() != "lock.new") return false;
  return !ec;
}

// Removes `dir` when it is a dead run's directory of this user: a directory (not a link),
// the user's, whose lock nobody holds (taken here while it is removed, so that no run can
// take it meanwhile), or without a lock file, left alone long enough and holding nothing
// a locked run writes.
void remove_if_dead(const std::string& dir) {
  struct stat st;
  if (::lstat(dir.c_str(), &st) != 0 || !S_ISDIR(st.st_mode) || st.st_uid != ::geteuid()) return;
  const std::string lock = pc::Disk::join(dir, kLockName);
  int fd = ::open(lock.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
  if (fd < 0) {
    if (errno != ENOENT) return;
    if (std::time(nullptr) - st.st_mtime <= PrivateDirectory::kUnlockedGraceSeconds) return;
    if (!holds_only_a_new_lock(dir)) return;
  } else if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
    ::close(fd);  // a live run's
    return;
  }
  std::error_code ec;
  fs::remove_all(dir, ec);  // removes links, never what they point to
  if (fd >= 0) ::close(fd);
}

void remove_dead_run_directories(const std::string& root, const std::string& own) {
  std::error_code ec;
  for (fs::directory_iterator it(root, ec), end; !ec && it != end; it.increment(ec)) {
    const std::string name = it->path().filename();
    if (run_directory_name(name) && it->path() != own) remove_if_dead(it->path());
  }
}

// Locks a new lock file under another name and only then gives it its name, so that no
// other run ever finds this directory's `lock` unlocked.
int lock_directory(const std::string& dir, std::string& error) {
  const std::string fresh = pc::Disk::join(dir, "lock.new");
  int fd = ::open(fresh.c_str(), O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
  if (fd < 0 || ::flock(fd, LOCK_EX | LOCK_NB) != 0 ||
      ::rename(fresh.c_str(), pc::Disk::join(dir, kLockName).c_str()) != 0) {
    error = fresh + ": " + why_failed(errno);
    if (fd >= 0) ::close(fd);
    return -1;
  }
  return fd;
}

}  // namespace

PrivateDirectory::PrivateDirectory() {
  const std::string root = temporary_root();
  std::string pattern = pc::Disk::join(root, "trivanta-XXXXXX");
  if (!::mkdtemp(pattern.data())) {  // made with mode 0700
    error_ = pattern + ": " + why_failed(errno);
    return;
  }
  path_ = pattern;
  lock_fd_ = lock_directory(path_, error_);
  if (lock_fd_ < 0) {
    std::error_code ec;
    fs::remove_all(path_, ec);
    path_.clear();
    return;
  }
  remove_dead_run_directories(root, path_);
}

PrivateDirectory::~PrivateDirectory() {
  if (path_.empty()) return;
  std::error_code ec;
  fs::remove_all(path_, ec);  // removes links, never what they point to
  ::close(lock_fd_);
}

std::string RunDirectories::describe() const {
  const std::string data =
      disk.data_dir.empty()
          ? std::string(in_run_language("el directorio actual", "the current directory"))
          : disk.data_dir;
  const std::string line =
      std::string(in_run_language("imágenes de ", "pictures from ")) + data + "; ";
  const std::string pieces(in_run_language("pedazos de pantalla ", "screen pieces "));
  if (!disk.can_write)
    return line + pieces + std::string(in_run_language("solo en la memoria", "in memory only"));
  if (private_dir)
    return line + pieces + std::string(in_run_language("en ", "in ")) + disk.work_dir +
           std::string(in_run_language(" (se borran al final)", " (removed at the end)"));
  return line + pieces + std::string(in_run_language("en ", "in ")) + data;
}

RunDirectories prepare_directories(const std::vector<std::string>& names,
                                   const std::string& data_option, const std::string& program_dir) {
  RunDirectories dirs;
  std::string& data = dirs.disk.data_dir;
  if (!data_option.empty()) {
    data = data_option;
  } else if (!missing_in("", names).empty() && !program_dir.empty()) {
    std::string installed = pc::Disk::join(program_dir, "../share/trivanta");
    if (missing_in(installed, names).empty()) data = fs::path(installed).lexically_normal();
  }
  dirs.missing = missing_in(data, names);
  // The current directory is the program's own only when its pictures are there.
  bool data_here = same_directory(data, "") && dirs.missing.size() < names.size();
  if (data_here) return dirs;
  dirs.private_dir = std::make_unique<PrivateDirectory>();
  dirs.disk.work_dir = dirs.private_dir->path();
  dirs.disk.can_write = !dirs.disk.work_dir.empty();
  return dirs;
}

std::string executable_directory(const char* argv0) {
  std::error_code ec;
  fs::path exe = fs::read_symlink("/proc/self/exe", ec);
  if (ec && argv0 && std::strchr(argv0, '/')) exe = fs::absolute(argv0, ec);
  if (ec || exe.empty()) return "";
  return exe.parent_path();
}

}  // namespace host
