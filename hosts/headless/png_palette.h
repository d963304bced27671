// A frame's colours as a palette and one index a pixel, when it has few enough colours
// (a screen of this machine has at most 16): shots stored as 4-bit indexed PNGs are a
// sixth of the size of RGB ones and much quicker to compress.
#pragma once

#include <cstdint>
#include <vector>

namespace headless {

struct IndexedImage {
  std::vector<uint32_t> palette;  // 0xRRGGBB, in order of first appearance
  std::vector<uint8_t> indices;   // one a pixel, row by row
  int bit_depth = 8;              // 1, 2, 4 or 8: the smallest that holds the palette
};

// False when the pixels have more than 256 colours.
bool index_colours(const std::vector<uint32_t>& rgb, IndexedImage& out);

// Row `y` of an indexed image packed at its bit depth, leftmost pixel in the high bits.
void pack_row(const IndexedImage& image, int width, int y, uint8_t* out);

}  // namespace headless
