// Build-time converter from picture sources to the program's data files.
//
// A source is 32 lines of 32 characters: 0-9 and A-F are the colour indices 0-15, '.' is a
// transparent cell. Each picture becomes one record of 1024 little-endian 16-bit cells.
//
//   iconc icon OUT.icc IN.txt
//   iconc letters OUT.fcc IN1.txt ... IN39.txt     (the records of a letter file, in order)
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

constexpr int kSize = 32;
constexpr int kTransparent = 17;

std::vector<uint8_t> convert(const std::string& path) {
  std::ifstream in(path);
  if (!in) throw std::runtime_error(path + ": cannot read");
  std::vector<uint8_t> record;
  std::string line;
  int row = 0;
  while (std::getline(in, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.empty() && row == kSize) continue;
    if (row == kSize) throw std::runtime_error(path + ": more than 32 rows");
    if (line.size() != kSize)
      throw std::runtime_error(path + ":" + std::to_string(row + 1) + ": a row has 32 cells");
    for (char c : line) {
      int v;
      if (c == '.')
        v = kTransparent;
      else if (c >= '0' && c <= '9')
        v = c - '0';
      else if (c >= 'A' && c <= 'F')
        v = c - 'A' + 10;
      else
        throw std::runtime_error(path + ":" + std::to_string(row + 1) + ": bad cell '" + c + "'");
      record.push_back(static_cast<uint8_t>(v));
      record.push_back(0);
    }
    ++row;
  }
  if (row != kSize) throw std::runtime_error(path + ": fewer than 32 rows");
  return record;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 4) {
    std::fprintf(stderr, "usage: iconc icon OUT IN | iconc letters OUT IN...\n");
    return 2;
  }
  try {
    std::string mode = argv[1];
    std::vector<uint8_t> out;
    if (mode == "icon" && argc == 4) {
      out = convert(argv[3]);
    } else if (mode == "letters") {
      for (int i = 3; i < argc; ++i) {
        std::vector<uint8_t> r = convert(argv[i]);
        out.insert(out.end(), r.begin(), r.end());
      }
    } else {
      throw std::runtime_error("unknown mode or wrong arguments");
    }
    std::ofstream file(argv[2], std::ios::binary);
    file.write(reinterpret_cast<const char*>(out.data()), static_cast<std::streamsize>(out.size()));
    return file ? 0 : 1;
  } catch (const std::exception& e) {
    std::fprintf(stderr, "iconc: %s\n", e.what());
    return 1;
  }
}
