// Where a run reads its pictures from and writes its own files to, chosen by the host
// before the program starts.
//
// The pictures come from `--data DIR` when given; else from the current directory when it
// holds all of them (a build's run directory, a copy of it); else from the installed data
// directory, DIR_OF_EXECUTABLE/../share/trivanta, when that holds them all (so that a moved
// installation still finds its own); else from the current directory with what it holds.
// The program's own files go into the current directory only when the pictures are read
// from there; otherwise into a private directory made for the run, never anywhere else.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "pc/disk.h"

namespace host {

// A directory of this run's own, made with mode 0700 under the first usable of
// $XDG_RUNTIME_DIR (only when it is a directory, not a link, owned by the user, mode 0700),
// $TMPDIR (an absolute directory) and /tmp. A lock on its file `lock`, held while this object
// lives, marks it live; making one removes the directories dead runs of the same user left in
// that parent (after kill -9, a crash, a power cut). It goes, with whatever it still holds,
// when this object goes.
class PrivateDirectory {
 public:
  // How long a run's directory without a lock file (made by a run killed as it started) is
  // taken for a live run's that is about to lock it.
  static constexpr int kUnlockedGraceSeconds = 60;

  PrivateDirectory();
  ~PrivateDirectory();
  PrivateDirectory(const PrivateDirectory&) = delete;
  PrivateDirectory& operator=(const PrivateDirectory&) = delete;

  const std::string& path() const { return path_; }  // "" when it could not be made
  const std::string& error() const { return error_; }

 private:
  std::string path_;
  std::string error_;
  int lock_fd_ = -1;
};

struct RunDirectories {
  pc::Disk disk;                                  // what the machine is given
  std::vector<std::string> missing;               // data files the data directory lacks
  std::unique_ptr<PrivateDirectory> private_dir;  // set when the files go there

  // One line for --verbose: where the pictures come from and the files go.
  std::string describe() const;
};

// `names` are the data files the program reads; `data_option` is --data's value or "";
// `program_dir` is the executable's directory ("" when unknown).
RunDirectories prepare_directories(const std::vector<std::string>& names,
                                   const std::string& data_option, const std::string& program_dir);

// The directory of the running executable (argv[0]'s when the system cannot say), or "".
std::string executable_directory(const char* argv0);

}  // namespace host
