// The 640 x 480 picture scaled into a part of the output "sharp bilinear", as the SDL
// renderer draws it (enlarged by the whole factor with plain copies, the rest linearly in
// 7-bit fixed point), but only where something changed: the picture's pixels that differ
// from the last update, scaled with the filter's margin. Each output pixel's sources and
// weights are tables made once per size. Each output pixel is numbered by its recipe (the
// indices it mixes and their weights; a picture of flat colours and patterns has a few
// thousand), so that a change of colours (a fade) computes each recipe's colour once and
// copies it to the pixels, without converting and stretching the picture again; each output
// row keeps its pixels as runs of one recipe, so that a change of colours alone fills only
// the runs whose colour changed (a row of too many runs is looked up two pixels at a time,
// or copied from a row above of the same recipes, as a fine pattern repeats). A picture
// of more recipes than there are numbers is scaled through tables of each pair of indices
// blended across the columns instead. No SDL here: the tests drive it on a
// buffer.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "host/frame.h"
#include "host/frame_composer.h"
#include "host/viewport.h"
#include "hosts/sdl/recipe_numbers.h"

namespace sdl {

// One output pixel along one axis: the two picture pixels it mixes and the weight of the
// second, out of 128.
struct Tap {
  int first = 0, second = 0;
  int weight = 0;
};

// The taps of `output` pixels showing `picture` pixels: the picture enlarged by `factor`
// with plain copies, then stretched linearly to the output when `linear`.
std::vector<Tap> axis_taps(int picture, int factor, int output, bool linear);

// The filter's second step for `count` output pixels of a row: each from its two picture
// rows' blends across the columns (red, green and blue in 16-bit lanes of 0 to 128 x 255),
// `lower_weight` of 128 on the lower one. With the processor's vector instructions where
// it has them (the same results).
enum class Instructions { plain, vector };
void blend_down(const uint64_t* upper, const uint64_t* lower, int lower_weight, int count,
                uint32_t* out, Instructions use);

class PictureScaler {
 public:
  // Where the picture stands in the output; the next update draws all of it.
  void set_view(const host::Viewport& view);
  // The next update draws all of the picture (the output lost it).
  void invalidate() { known_ = false; }

  // Brings the picture's part of `out` (the output's top left pixel, `stride` pixels a row)
  // up to date with `indices` (640 x 480 colour indices) shown in `colours` (0xRRGGBB);
  // returns the output rectangle that changed.
  host::FrameRect update(const uint8_t* indices, const std::array<uint32_t, 16>& colours,
                         uint32_t* out, int stride);
  // Draws all of the picture from 0xRRGGBB pixels (the text screen).
  host::FrameRect update_rgb(const uint32_t* rgb, uint32_t* out, int stride);

 private:
  // Output pixels [first, last) along an axis that show picture pixels [from, to).
  static void reach(const std::vector<Tap>& taps, int from, int to, int& first, int& last);
  // The output rectangle [x0, x1) x [y0, y1) of the viewport, from the indices.
  void draw(int x0, int x1, int y0, int y1, uint32_t* out, int stride);
  // Numbers the recipes of the output rectangle's pixels; false when the numbers ran out.
  bool number(int x0, int x1, int y0, int y1);
  // Numbers every pixel's recipe afresh; false when the picture has too many.
  bool number_all();
  // The output rectangle from its pixels' recipes.
  void paint(int x0, int x1, int y0, int y1, uint32_t* out, int stride) const;
  // Output row `oy` (at `line`) from its pairs' colours.
  void paint_pairs(int oy, uint32_t* line) const;
  uint32_t colour_of(uint32_t recipe) const;
  // The recipes' colours in colours_, noting which changed.
  void recolour_recipes();
  // The pixels of a change of colours alone; returns the output rectangle that changed.
  host::FrameRect repaint_recoloured(uint32_t* out, int stride);
  // Output row `oy`'s runs made from its recipes again.
  void make_runs(int oy);
  // Each row of too many runs that has the recipes of a row above: copy_of_ that row.
  void find_copies();
  // Numbers the pairs of neighbouring recipes of the rows looked up and not copied.
  void number_pairs();
  // Picture row `y` blended across for output columns [x0, x1), in one of the two rows
  // kept (not in the one holding `keep`).
  const uint64_t* row_blended(int y, int keep, int x0, int x1);
  // The blends of every pair of indices across the columns, in the current colours.
  void blend_pairs();
  host::FrameRect whole_output() const;

  host::Viewport view_;
  std::vector<Tap> columns_, rows_;
  std::array<uint8_t, host::kFrameWidth * host::kFrameHeight> indices_{};  // last drawn
  std::array<uint32_t, 16> colours_{};
  // The filter's first step, across the columns, as tables: for each column weight the
  // output uses, each pair of indices (left << 4 | right) blended in the colours, red, green
  // and blue in 16-bit lanes; and the last two picture rows blended so.
  struct ColumnSource {
    uint16_t first, second;  // picture columns
    uint32_t pairs;          // where its weight's table starts in pair_blends_
  };
  std::vector<int> column_weights_;  // the distinct weights
  std::vector<ColumnSource> column_sources_;
  std::vector<uint64_t> pair_blends_;
  std::array<std::vector<uint64_t>, 2> rows_blended_;
  std::array<int, 2> row_in_;  // the picture row each holds, -1 for none
  RecipeNumbers numbers_;
  std::vector<uint16_t> recipe_of_pixel_;   // of the viewport, row by row
  std::vector<uint32_t> recipe_colours_;    // by number, in colours_
  std::vector<uint8_t> recipe_recoloured_;  // by number: its colour changed at the last change
  // Output pixels [previous run's end, end) of one recipe.
  struct Run {
    uint32_t end;
    uint16_t recipe;
  };
  std::vector<std::vector<Run>> runs_;    // by output row; empty for a row of too many runs
  std::vector<uint8_t> runs_stale_;       // by output row: renumbered since its runs were made
  std::vector<uint64_t> row_hashes_;      // by output row of too many runs: of its recipes
  std::vector<int> copy_of_;              // by such a row: the first row of its recipes, or -1
  RecipeNumbers pair_numbers_;            // of two neighbouring recipes (first | second << 16)
  std::vector<uint16_t> pair_of_pixels_;  // by output row, half as many as its pixels
  std::vector<uint8_t> paired_;           // by output row: pair_of_pixels_ holds its pairs
  std::vector<uint64_t> pair_colours_;    // by pair number, the two pixels as stored
  bool by_recipe_ = false;                // recipe_of_pixel_ holds every pixel's
  bool known_ = false;                    // indices_ and colours_ are what the output shows
};

}  // namespace sdl
