// Where the program's files are. The program names its files bare ("nodo.icc",
// "pedazo1.pdz"); the disk says which directory each kind comes from: the data files
// (pictures, letters) it reads, and the files it makes itself (screen pieces). An empty
// directory is the current one. Without a place to write, the program's files live only in
// its memory.
#pragma once

#include <string>
#include <string_view>

namespace pc {

struct Disk {
  std::string data_dir;
  std::string work_dir;
  bool can_write = true;  // false: the program's files are kept in memory only

  std::string data_path(std::string_view name) const { return join(data_dir, name); }
  std::string work_path(std::string_view name) const { return join(work_dir, name); }

  static std::string join(std::string_view dir, std::string_view name) {
    std::string path(dir);
    if (!path.empty() && path.back() != '/') path += '/';
    path += name;
    return path;
  }
};

}  // namespace pc
