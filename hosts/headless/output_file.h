// One file the harness writes of a whole session (--record, --gif, --wav), opened before
// the program starts so that a path it cannot write is refused at once, and written at the
// end. A regular file (or a new one) is written under a temporary name beside it
// (NAME.part-PID-N) and takes its name only when whole, so that a run killed midway
// never leaves a broken file under the name asked for, and an existing file keeps what it
// held until then. A FIFO or a device is written directly; a FIFO without a reader is
// waited for in a way a stop signal ends.
#pragma once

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
  // for writing; also when a stop signal ended the wait for a FIFO's reader (the caller
  // looks at the stop signal).
  void open(const std::string& path);
  // Where to write; nullptr when not open.
  std::FILE* stream() const { return file_; }
  // Closes and gives the file its name; false when what was written did not all reach
  // it (nothing then takes the name).
  bool close();
  // Closes and removes what the run wrote: the name keeps what it had.
  void discard();

  const std::string& path() const { return path_; }
  bool is_open() const { return file_ != nullptr; }

 private:
  std::string path_;
  std::string target_;  // the file the temporary one replaces (through a link, its target)
  std::string temp_;    // "" when written directly
  std::FILE* file_ = nullptr;
};

}  // namespace headless
