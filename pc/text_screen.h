// The 80 x 25 colour text screen of video mode 3: cells of (character, attribute). Text
// written to it behaves as on a console: line feed, carriage return, wrap and scroll.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

namespace pc {

constexpr int kTextColumns = 80;
constexpr int kTextRows = 25;
constexpr uint8_t kTextAttribute = 0x07;  // light grey on black

class TextScreen {
 public:
  TextScreen() { clear(); }
  void clear();
  void write(std::string_view bytes);
  uint8_t character(int column, int row) const { return cells_[index(column, row)]; }
  uint8_t attribute(int column, int row) const { return cells_[index(column, row) + 1]; }
  int cursor_column() const { return column_; }
  int cursor_row() const { return row_; }
  const std::array<uint8_t, kTextColumns * kTextRows * 2>& cells() const { return cells_; }
  uint64_t generation() const { return generation_; }

 private:
  static int index(int column, int row) { return (row * kTextColumns + column) * 2; }
  void put(uint8_t c);
  void line_feed();

  std::array<uint8_t, kTextColumns * kTextRows * 2> cells_{};
  int column_ = 0, row_ = 0;
  uint64_t generation_ = 0;
};

}  // namespace pc
