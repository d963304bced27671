// Stroked text in the four BGI stroke fonts, drawn from Hershey glyph data. Code page 437
// letters the data lacks (accented vowels, ñ, ¿, ¡, █) are composed from a base glyph and
// an accent of our own.
#pragma once

#include <functional>
#include <string_view>

namespace fonts {

enum class StrokeFace { small, triplex, sans, gothic };

// A line segment of a glyph in the glyph's own units: x to the right from the pen,
// y downwards from the top of the character cell.
using SegmentSink = std::function<void(double x1, double y1, double x2, double y2)>;
using BoxSink = std::function<void(double x1, double y1, double x2, double y2)>;

struct StrokeMetrics {
  double units_per_size;  // scale factor at character size 4 (the fonts' natural size)
  double cell_height;     // units from the cell top to the lowest descender
};

StrokeMetrics stroke_metrics(StrokeFace face);

// Emits the segments (and for █ a filled box) of one code page 437 character and returns
// its advance in glyph units.
double stroke_glyph(StrokeFace face, unsigned char c, const SegmentSink& line, const BoxSink& box);

}  // namespace fonts
