/*
 * Picks the data and work directories by checking which files are really there.
 * prepare_directories settles the data directory first, because where the program may write
 * depends on it. A private directory belongs to the returned RunDirectories and is deleted with
 * it, so that object must outlive the use of its disk.work_dir. File system checks take error
 * codes, so one that fails counts as a no.
 */
#include "gfx/host/directories.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <system_error>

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
  // Compares the directories themselves, not their spelling; an empty name stands for the current
  // one and is passed as ".".
  return fs::equivalent(a.empty() ? "." : a, b.empty() ? "." : b, ec);
}

// $XDG_RUNTIME_DIR, else $TMPDIR, else /tmp: the first that is an absolute directory.
std::string temporary_root() {
  for (const char* variable : {"XDG_RUNTIME_DIR", "TMPDIR"}) {
    const char* value = std::getenv(variable);
    std::error_code ec;
    if (value && value[0] == '/' && fs::is_directory(value, ec)) return value;
  }
  return "/tmp";
}

}  // namespace

PrivateDirectory::PrivateDirectory() {
  std::string pattern = pc::Disk::join(temporary_root(), "trivanta-XXXXXX");
  // mkdtemp replaces the X's in place, so on success pattern holds the real name. On failure path_
  // stays empty, which the destructor relies on.
  if (::mkdtemp(pattern.data())) {  // made with mode 0700
    path_ = pattern;
  } else {
    error_ = pattern + ": " + std::strerror(errno);
  }
}

PrivateDirectory::~PrivateDirectory() {
  if (path_.empty()) return;
  std::error_code ec;
  fs::remove_all(path_, ec);  // removes links, never what they point to
}

std::string RunDirectories::describe() const {
  std::string data = disk.data_dir.empty() ? "the current directory" : disk.data_dir;
  std::string line = "pictures from " + data + "; ";
  if (!disk.can_write) return line + "screen pieces in memory only";
  if (private_dir) return line + "screen pieces in " + disk.work_dir + " (removed at the end)";
  return line + "screen pieces in " + data;
}

RunDirectories prepare_directories(const std::vector<std::string>& names,
                                   const std::string& data_option, const std::string& program_dir) {
  RunDirectories dirs;
  std::string& data = dirs.disk.data_dir;
  if (!data_option.empty()) {
    // An explicit choice is taken even when files are absent; they are then listed in
    // dirs.missing.
    data = data_option;
  } else if (!missing_in("", names).empty() && !program_dir.empty()) {
    std::string installed = pc::Disk::join(program_dir, "../share/trivanta");
    if (missing_in(installed, names).empty()) data = fs::path(installed).lexically_normal();
  }
  dirs.missing = missing_in(data, names);
  // The current directory is the program's own only when its pictures are there.
  bool data_here = same_directory(data, "") && dirs.missing.size() < names.size();
  // When none of the names is found, or the list is empty, this is not taken even in the current
  // directory.
  if (data_here) return dirs;
  dirs.private_dir = std::make_unique<PrivateDirectory>();
  dirs.disk.work_dir = dirs.private_dir->path();
  // If the private directory could not be made, the run goes on without writing.
  dirs.disk.can_write = !dirs.disk.work_dir.empty();
  return dirs;
}

std::string executable_directory(const char* argv0) {
  std::error_code ec;
  fs::path exe = fs::read_symlink("/proc/self/exe", ec);
  // A bare command name is not used, since it would be resolved against the current directory, not
  // the search path.
  if (ec && argv0 && std::strchr(argv0, '/')) exe = fs::absolute(argv0, ec);
  if (ec || exe.empty()) return "";
  return exe.parent_path();
}

}  // namespace host
