/*
 * Paints the code column into a pixel buffer of its own and hands that to the caller. The lit
 * event picks the operation, whose lines are wrapped into rows; a window of those rows around the
 * lit one is then drawn under the pointers. Scale sets every measure, so the width and scale
 * passed in should come from the two sizing functions for the same output height.
 */
#include "host/code_column.h"

#include <algorithm>
#include <string>

#include "host/key_strip.h"

namespace host {

namespace {

constexpr uint32_t kGround = 0x101820, kEdge = 0x445566, kText = 0xCCCCDD, kLitBar = 0xFFD23F,
                   kLitText = 0x000000, kPointers = 0xFFD23F;
constexpr int kNumberColumns = 3;  // "15 "

// A wrapped line's rows all carry its `lit`, so they light up together.
struct Row {
  std::string text;
  bool lit = false;
};

// The operation's lines as rows of at most kCodeColumns characters: each line numbered, what
// does not fit carried to the next rows under the line's text, broken at a space where the
// row has one past its number.
std::vector<Row> rows_of(const CodeOperation& op, int lit_line) {
  std::vector<Row> rows;
  for (size_t i = 0; i < op.lines.size(); ++i) {
    std::string number = std::to_string(i + 1);
    std::string rest =
        std::string(kNumberColumns - 1 - number.size(), ' ') + number + " " + op.lines[i];
    const bool lit = static_cast<int>(i) + 1 == lit_line;
    const std::string indent(kNumberColumns + 2, ' ');
    while (static_cast<int>(rest.size()) > kCodeColumns) {
      // The search includes position 34, so a full row of 34 characters may end just before a
      // space. With 40 characters and the last space at 30, the row gets 30 and the next one 5
      // blanks and the other 9.
      size_t cut = rest.rfind(' ', kCodeColumns);
      // Breaking at the indent's last blank would remove 5 characters and add 5 back, so the loop
      // would never end.
      if (cut == std::string::npos || cut <= indent.size()) cut = kCodeColumns;
      rows.push_back({rest.substr(0, cut), lit});
      rest = indent + rest.substr(rest[cut] == ' ' ? cut + 1 : cut);
    }
    rows.push_back({rest, lit});
  }
  return rows;
}

// All drawing goes through fill, which clips to the canvas, so text too long or too low is cut off
// and never written outside the buffer.
class Canvas {
 public:
  Canvas(int width, int height)
      : width_(width), height_(height), pixels_(static_cast<size_t>(width) * height, kGround) {}
  void fill(int x, int y, int w, int h, uint32_t colour) {
    for (int row = std::max(0, y); row < std::min(height_, y + h); ++row)
      for (int col = std::max(0, x); col < std::min(width_, x + w); ++col)
        pixels_[static_cast<size_t>(row) * width_ + col] = colour;
  }
  void text(const std::string& cp437, int x, int y, int scale, uint32_t colour) {
    int w = 0, h = 0;
    const std::vector<uint32_t> glyphs = label_pixels(cp437, scale, w, h);
    // Only the glyphs' nonzero pixels are painted, which lets the ground or the lit bar show
    // between them.
    for (int row = 0; row < h; ++row)
      for (int col = 0; col < w; ++col)
        if (glyphs[static_cast<size_t>(row) * w + col]) fill(x + col, y + row, 1, 1, colour);
  }
  // Moves the pixels out, so it must be the last call on a canvas.
  std::vector<uint32_t> take() { return std::move(pixels_); }

 private:
  int width_, height_;
  std::vector<uint32_t> pixels_;
};

}  // namespace

// Whole steps only: heights below 1620 give 2, and 1620 gives 3.
int code_column_scale(int output_height) { return std::max(2, output_height / 540); }

int code_column_width(int output_height) {
  const int scale = code_column_scale(output_height);
  return kCodeColumns * 8 * scale + 8 * scale;
}

std::vector<uint32_t> code_column_pixels(const CodeText& code, const events::Code* lit, int width,
                                         int height, int scale) {
  Canvas canvas(width, height);
  const int edge = scale;
  canvas.fill(0, 0, width, edge, kEdge);
  canvas.fill(0, height - edge, width, edge, kEdge);
  canvas.fill(0, 0, edge, height, kEdge);
  canvas.fill(width - edge, 0, edge, height, kEdge);
  const CodeOperation* op = lit ? code.find(lit->operation) : nullptr;
  if (!op) return canvas.take();
  const int margin = 4 * scale, row_height = 18 * scale;
  std::string pointers;
  for (const events::Code::Pointer& p : lit->pointers)
    pointers += (pointers.empty() ? "" : "  ") + p.name + " -> " + p.letter;
  canvas.text(pointers.substr(0, kCodeColumns), margin, margin, scale, kPointers);

  const std::vector<Row> rows = rows_of(*op, lit->line);
  const int top = margin + 2 * row_height;
  // At least one row, even in a tiny box. At height 1080 and scale 2, top is 80 and room is (1080
  // - 80 - 8) / 36 = 27.
  const int room = std::max(1, (height - top - margin) / row_height);
  // The first row shown: from the top when all fit, else the lit line kept in view.
  const auto first_lit = std::find_if(rows.begin(), rows.end(), [](const Row& r) { return r.lit; });
  const int lit_row = static_cast<int>(first_lit - rows.begin());
  int first = 0;
  if (static_cast<int>(rows.size()) > room)
    first = std::clamp(lit_row - room / 2, 0, static_cast<int>(rows.size()) - room);
  for (int i = first; i < std::min(static_cast<int>(rows.size()), first + room); ++i) {
    const int y = top + (i - first) * row_height;
    // Drawn before the text, which it would otherwise cover; a row is 18 units high for a 16-unit
    // glyph, so starting one unit up centres the bar.
    if (rows[i].lit) canvas.fill(margin / 2, y - scale, width - margin, row_height, kLitBar);
    canvas.text(rows[i].text, margin, y, scale, rows[i].lit ? kLitText : kText);
  }
  return canvas.take();
}

}  // namespace host
