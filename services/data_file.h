// The one way the program reads a data file (a picture, a letter file, the window's icon):
// at most a bound of bytes, from a regular file only, opened so that a pipe or a device
// never blocks the program or feeds it without end.
#pragma once

#include <sys/stat.h>

#include <cstddef>
#include <string>
#include <vector>

struct DataFileBytes {
  std::vector<unsigned char> bytes;  // the file's first bytes, at most the bound
  struct stat identity = {};         // of the very file the bytes came from
  bool missing = false;              // no such file
  std::string error;                 // why nothing was read; "" when it was
};

// The first `limit` bytes of regular file `path` (fewer when it is shorter, or shrinks while
// read). Anything but a regular file (a pipe, a device, a socket, a directory) is refused
// without a byte read.
DataFileBytes read_data_file(const char* path, size_t limit);
