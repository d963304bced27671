// One file the harness writes of a whole session (--record, --gif, --wav), opened before
// the program starts so that a path it cannot write is refused at once, and written at the
// end. Until begin() an existing file keeps its content; discard() takes back what the run
// made of it: a regular file it created or began to overwrite is removed, anything else (a
// device, a pipe, a file put in its place meanwhile) is left alone.
#pragma once

#include <sys/types.h>

#include <cstdio>
#include <string>

namespace headless {

class OutputFile {
 public:
  OutputFile() = default;
  ~OutputFile();
  OutputFile(const OutputFile&) = delete;
  OutputFile& operator=(const OutputFile&) = delete;

  // Throws host::Failure (exit code 2, the system's reason) when the path cannot be opened
  // for writing.
  void open(const std::string& path);
  // Empties a regular file, once every output is open; throws host::Failure when it cannot.
  void begin();
  // Where to write; nullptr when not open.
  std::FILE* stream() const { return file_; }
  // Closes; false when what was written did not all reach the file.
  bool close();
  // Closes and removes what the run made (see above).
  void discard();

  const std::string& path() const { return path_; }
  bool is_open() const { return file_ != nullptr; }

 private:
  std::string path_;
  std::FILE* file_ = nullptr;
  bool regular_ = false, created_ = false, begun_ = false;
  dev_t device_ = 0;
  ino_t inode_ = 0;
};

}  // namespace headless
