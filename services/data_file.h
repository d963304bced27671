// The one way the program reads a data file (a picture, a letter file, the window's icon):
// at most a bound of bytes, from a regular file only, opened so that a pipe or a device
// never blocks the program or feeds it without end.
#pragma once

#include <sys/stat.h>

#include <cstddef>
#include <vector>

struct DataFileBytes {
  std::vector<unsigned char> bytes;  // the file's first bytes, at most the bound
  struct stat identity = {};         // of the very file the bytes came from
  bool missing = false;              // no such file
  // Why nothing was read, for the host to say in the run's language: the errno of the
  // failed open or look at the file, or a file that is not a regular one.
  int error_number = 0;
  bool not_regular = false;
  bool was_read() const { return error_number == 0 && !not_regular; }
};

// The first `limit` bytes of regular file `path` (fewer when it is shorter, or shrinks while
// read). Anything but a regular file (a pipe, a device, a socket, a directory) is refused
// without a byte read.
DataFileBytes read_data_file(const char* path, size_t limit);
