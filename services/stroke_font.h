// Stroked text in the four BGI stroke fonts, drawn from Hershey glyph data. Code page 437
// letters the data lacks (accented vowels, ñ, ¿, ¡, █) are composed from a base glyph and
// an accent of our own.
#pragma once

#include <vector>

namespace fonts {

enum class StrokeFace { small, triplex, sans, gothic };

// A line segment of a glyph in the glyph's own units: x to the right from the pen,
// y downwards from the top of the character cell.
struct Segment {
  double x1, y1, x2, y2;
};

// One character made ready to draw: its segments, a filled box (only █ has one) and its
// advance, all in glyph units.
struct StrokeGlyph {
  std::vector<Segment> segments;
  bool has_box = false;
  Segment box{};
  double advance = 0;
};

struct StrokeMetrics {
  double units_per_size;  // scale factor at character size 4 (the fonts' natural size)
  double cell_height;     // units from the cell top to the lowest descender
};

StrokeMetrics stroke_metrics(StrokeFace face);

// The glyph of a code page 437 character (a character without one has no segments and
// no advance). Glyphs are built once, on first use.
const StrokeGlyph& stroke_glyph(StrokeFace face, unsigned char c);

}  // namespace fonts
