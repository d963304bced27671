/*
 * Draws the code panel straight into the caller's picture, with its corner at (left, top). The
 * size is worked out beforehand from the whole table, so the panel need not change size as
 * operations come and go. Text is turned into code page 437 bytes first, which makes one byte one
 * character cell both in measuring and in drawing. The caller owns the pixels and must leave room
 * for the whole panel in them.
 */
#include "host/code_panel_picture.h"

#include <algorithm>
#include <string>

#include "pc/fonts.h"

namespace host {

namespace {

constexpr uint32_t kGround = 0x0000AA, kCode = 0xAAAAAA, kNumber = 0x55FFFF, kTitle = 0xFFFF55,
                   kLitGround = 0xFFFF55, kLitCode = 0x000000, kPointers = 0x55FF55;
constexpr int kNumberColumns = 4;  // the lit line's mark, two digits and a blank

// The console font leaves code page 437's arrows out: the two the panel needs, drawn here.
constexpr unsigned char kMark = 0x10;   // a triangle pointing right
constexpr unsigned char kArrow = 0x1A;  // an arrow pointing right
constexpr uint8_t kMarkGlyph[16] = {0,    0,    0,    0x80, 0xC0, 0xE0, 0xF0, 0xF8,
                                    0xF0, 0xE0, 0xC0, 0x80, 0,    0,    0,    0};
constexpr uint8_t kArrowGlyph[16] = {0, 0, 0, 0, 0, 0x08, 0x0C, 0xFE, 0x0C, 0x08, 0, 0, 0, 0, 0, 0};

// The two glyphs drawn here are tried first, so their codes never reach the font table.
const uint8_t* glyph_of(unsigned char c) {
  if (c == kMark) return kMarkGlyph;
  if (c == kArrow) return kArrowGlyph;
  return fonts::kVga8x16[c];
}
constexpr int kRowsBesideCode = 3;  // the name above; a blank row and the pointers below

// `text` (UTF-8) as code page 437 bytes; a character it lacks becomes '?'.
std::string cp437(const std::string& text) {
  std::string bytes;
  // The loop has no step of its own: next_utf8 moves `i` past each character it reads.
  for (size_t i = 0; i < text.size();) {
    const int c = fonts::cp437_from_unicode(fonts::next_utf8(text, i));
    bytes += static_cast<char>(c < 0 ? '?' : c);
  }
  return bytes;
}

// Works in panel coordinates on a borrowed picture, `stride` pixels to a row. Clipping is against
// the panel's size, not the picture's, so drawing cannot spill into what lies beside the panel,
// but a panel placed partly outside the picture would write past its rows.
class Canvas {
 public:
  Canvas(std::vector<uint32_t>& rgb, int stride, int left, int top, PanelSize size)
      : rgb_(rgb), stride_(stride), left_(left), top_(top), size_(size) {}
  void fill(int x, int y, int w, int h, uint32_t colour) {
    for (int row = std::max(0, y); row < std::min(size_.height, y + h); ++row)
      for (int col = std::max(0, x); col < std::min(size_.width, x + w); ++col)
        rgb_[static_cast<size_t>(top_ + row) * stride_ + left_ + col] = colour;
  }
  // Code page 437 `bytes` from the character cell (column, row) of the text area.
  void text(int column, int row, const std::string& bytes, uint32_t colour) {
    for (size_t i = 0; i < bytes.size(); ++i) {
      const uint8_t* glyph = glyph_of(static_cast<unsigned char>(bytes[i]));
      const int x = kPanelMargin + (column + static_cast<int>(i)) * kPanelCharWidth;
      const int y = kPanelMargin + row * kPanelCharHeight;
      // The top bit is the leftmost pixel, and each font pixel becomes a 2 x 2 block: bit 3 from
      // the left in glyph row 5 lands at (x + 6, y + 10).
      for (int gy = 0; gy < 16; ++gy)
        for (int gx = 0; gx < 8; ++gx)
          if (glyph[gy] & (0x80 >> gx)) fill(x + gx * 2, y + gy * 2, 2, 2, colour);
    }
  }

 private:
  std::vector<uint32_t>& rgb_;
  int stride_, left_, top_;
  PanelSize size_;
};

}  // namespace

// Takes the widest text and the longest operation separately, even from different operations. A
// longest line of 30 characters needs 4 + 30 = 34 columns, and 12 lines need 15 rows; an empty
// table still gets the margins and the three extra rows.
PanelSize code_panel_size(const CodeText& table) {
  size_t columns = 0, rows = 0;
  for (const CodeOperation& operation : table.operations) {
    columns = std::max(columns, cp437(operation.name).size());
    rows = std::max(rows, operation.lines.size());
    for (const std::string& line : operation.lines)
      columns = std::max(columns, kNumberColumns + cp437(line).size());
  }
  return {static_cast<int>(columns) * kPanelCharWidth + 2 * kPanelMargin,
          (static_cast<int>(rows) + kRowsBesideCode) * kPanelCharHeight + 2 * kPanelMargin};
}

void draw_code_panel(const CodeText& table, const events::Code* lit, PanelSize size,
                     std::vector<uint32_t>& rgb, int stride, int left, int top) {
  Canvas canvas(rgb, stride, left, top, size);
  canvas.fill(0, 0, size.width, size.height, kGround);
  const CodeOperation* operation = lit ? table.find(lit->operation) : nullptr;
  // The ground is already filled, so an unknown operation leaves an empty panel and not the
  // previous picture.
  if (!operation) return;
  canvas.text(0, 0, cp437(operation->name), kTitle);
  const int rows = static_cast<int>(operation->lines.size());
  // `n` is both the line's number and its text row, as the name takes row 0; hence lines[n - 1]
  // below.
  for (int n = 1; n <= rows; ++n) {
    const bool is_lit = n == lit->line;
    std::string number = std::to_string(n);
    // Pads to two characters: "7" gets one blank, "12" none. The min keeps the unsigned
    // subtraction from wrapping on a longer number.
    number.insert(0, 2 - std::min<size_t>(2, number.size()), ' ');
    if (is_lit) {
      // The bar has to come before the mark, number and code, which are drawn over it.
      canvas.fill(kPanelMargin, kPanelMargin + n * kPanelCharHeight, size.width - 2 * kPanelMargin,
                  kPanelCharHeight, kLitGround);
      canvas.text(0, n, std::string(1, static_cast<char>(kMark)), kLitCode);
    }
    canvas.text(1, n, number, is_lit ? kLitCode : kNumber);
    canvas.text(kNumberColumns, n, cp437(operation->lines[n - 1]), is_lit ? kLitCode : kCode);
  }
  std::string pointers;
  for (const events::Code::Pointer& pointer : lit->pointers) {
    if (!pointers.empty()) pointers += "   ";
    pointers += cp437(pointer.name);
    // The arrow is added as a raw code page 437 byte, after the name's conversion, because cp437()
    // expects UTF-8.
    pointers += {' ', static_cast<char>(kArrow), ' ', pointer.letter};
  }
  // Follows this operation's own length: with 12 lines the code fills rows 1 to 12, row 13 stays
  // blank and the pointers stand in row 14.
  canvas.text(0, rows + 2, pointers, kPointers);
}

}  // namespace host
