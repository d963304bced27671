#include "hosts/headless/png_palette.h"

#include <algorithm>
#include <cstring>

namespace headless {

// Builds a palette by linear search, then packs its indices into rows for the PNG writers. On a
// 257th colour it returns false with `out` half filled, to be discarded.
bool index_colours(const std::vector<uint32_t>& rgb, IndexedImage& out) {
  out.palette.clear();
  out.indices.resize(rgb.size());
  uint32_t last_colour = 0;
  uint8_t last_index = 0;
  bool have_last = false;
  for (size_t i = 0; i < rgb.size(); ++i) {
    uint32_t c = rgb[i];
    if (!have_last || c != last_colour) {  // runs of one colour are the usual case
      auto found = std::find(out.palette.begin(), out.palette.end(), c);
      if (found == out.palette.end()) {
        if (out.palette.size() == 256) return false;
        out.palette.push_back(c);
        found = out.palette.end() - 1;
      }
      last_colour = c;
      last_index = static_cast<uint8_t>(found - out.palette.begin());
      have_last = true;
    }
    out.indices[i] = last_index;
  }
  size_t n = out.palette.size();
  out.bit_depth = n <= 2 ? 1 : n <= 4 ? 2 : n <= 16 ? 4 : 8;
  return true;
}

void pack_row(const IndexedImage& image, int width, int y, uint8_t* out) {
  const int depth = image.bit_depth;
  const int per_byte = 8 / depth;
  std::memset(out, 0, static_cast<size_t>((width * depth + 7) / 8));
  const uint8_t* row = image.indices.data() + static_cast<size_t>(y) * width;
  // At depth 4, pixel 0 shifts by 4 and pixel 1 by 0, sharing a byte. The OR needs the row cleared
  // first; five such pixels take (20 + 7) / 8 = 3 bytes.
  for (int x = 0; x < width; ++x)
    out[x / per_byte] |= static_cast<uint8_t>(row[x] << (8 - depth * (x % per_byte + 1)));
}

}  // namespace headless
