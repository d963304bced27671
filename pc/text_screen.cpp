/*
 * Plays a byte stream onto a grid of character and attribute pairs. write() feeds put(), which
 * stores characters, moves the cursor and calls line_feed() when a row ends. The generation
 * advances once per clear() or write(), whether or not a cell changed.
 */
#include "pc/text_screen.h"

#include <algorithm>

namespace pc {

void TextScreen::clear() {
  for (size_t i = 0; i < cells_.size(); i += 2) {
    cells_[i] = ' ';
    cells_[i + 1] = kTextAttribute;
  }
  column_ = row_ = 0;
  ++generation_;
}

void TextScreen::write(std::string_view bytes) {
  for (char c : bytes) put(static_cast<uint8_t>(c));
  ++generation_;
}

void TextScreen::put(uint8_t c) {
  switch (c) {
    case '\n':
      column_ = 0;  // the console translates a line end into CR LF
      line_feed();
      return;
    case '\r':
      column_ = 0;
      return;
    case '\t':
      // Writes at least one space: column 8 goes on to 16, and from 72 the wrap to 0 ends the
      // loop.
      do put(' ');
      while (column_ % 8 != 0);
      return;
    case '\b':
      if (column_ > 0) --column_;
      return;
    default:
      break;
  }
  cells_[index(column_, row_)] = c;
  cells_[index(column_, row_) + 1] = kTextAttribute;
  // Wraps as soon as column 79 is filled, so a line end after exactly 80 characters leaves an
  // empty row.
  if (++column_ == kTextColumns) {
    column_ = 0;
    line_feed();
  }
}

void TextScreen::line_feed() {
  if (++row_ < kTextRows) return;
  row_ = kTextRows - 1;
  std::copy(cells_.begin() + kTextColumns * 2, cells_.end(), cells_.begin());
  for (int col = 0; col < kTextColumns; ++col) {
    cells_[index(col, row_)] = ' ';
    cells_[index(col, row_) + 1] = kTextAttribute;
  }
}

}  // namespace pc
