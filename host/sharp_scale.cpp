/*
 * Resamples the picture straight into an output-sized buffer, without storing the enlarged picture
 * in between. fit_picture gives the viewport and whole factor, and taps works out once per column
 * and once per row which enlarged pixels to blend. The main loop pairs the two taps, reads four
 * pixels through a lookup that undoes the enlargement, and mixes them channel by channel.
 */
#include "host/sharp_scale.h"

#include <algorithm>
#include <cmath>

#include "host/frame.h"
#include "host/viewport.h"

namespace host {

namespace {

// Where output pixel `n` of `out` samples an enlarged row of `in` pixels: the lower of the
// two pixels it falls between, and how far towards the upper one (0 to 1).
struct Tap {
  int low, high;
  double weight;
};
std::vector<Tap> taps(int in, int out) {
  std::vector<Tap> t(static_cast<size_t>(out));
  for (int n = 0; n < out; ++n) {
    // Pixel centres are matched, hence the two halves: with 1280 in and 1440 out, n = 1 gives
    // 0.83, so low is 0 and weight 0.83, while n = 0 gives -0.06, which the clamp lifts to 0.
    const double at = std::clamp((n + 0.5) * in / out - 0.5, 0.0, in - 1.0);
    const int low = static_cast<int>(std::floor(at));
    t[static_cast<size_t>(n)] = {low, std::min(low + 1, in - 1), at - low};
  }
  return t;
}

double channel(uint32_t rgb, int shift) { return (rgb >> shift) & 0xFF; }

}  // namespace

std::vector<uint32_t> scale_sharp(const std::vector<uint32_t>& picture, int output_width,
                                  int output_height) {
  // Zero is black, so the border needs no drawing of its own; a negative size becomes 0 before the
  // cast could make it huge.
  std::vector<uint32_t> out(static_cast<size_t>(std::max(0, output_width)) *
                                static_cast<size_t>(std::max(0, output_height)),
                            0);
  const Viewport v = fit_picture(output_width, output_height);
  if (v.width == 0) return out;
  const int f = v.whole_factor;
  // A pixel of the picture enlarged by the whole factor.
  auto enlarged = [&](int x, int y) {
    return picture[static_cast<size_t>(y / f) * kFrameWidth + static_cast<size_t>(x / f)];
  };
  const std::vector<Tap> across = taps(kFrameWidth * f, v.width),
                         down = taps(kFrameHeight * f, v.height);
  for (int y = 0; y < v.height; ++y) {
    const Tap& ty = down[static_cast<size_t>(y)];
    uint32_t* row = out.data() + static_cast<size_t>(v.y + y) * output_width + v.x;
    for (int x = 0; x < v.width; ++x) {
      const Tap& tx = across[static_cast<size_t>(x)];
      const uint32_t a = enlarged(tx.low, ty.low), b = enlarged(tx.high, ty.low),
                     c = enlarged(tx.low, ty.high), d = enlarged(tx.high, ty.high);
      uint32_t mixed = 0;
      for (int shift : {16, 8, 0}) {
        const double top = channel(a, shift) + (channel(b, shift) - channel(a, shift)) * tx.weight;
        const double bottom =
            channel(c, shift) + (channel(d, shift) - channel(c, shift)) * tx.weight;
        // Both weights lie within 0 to 1, so the mix stays within 0 to 255 and cannot spill into
        // the next channel.
        mixed |= static_cast<uint32_t>(std::lround(top + (bottom - top) * ty.weight)) << shift;
      }
      row[x] = mixed;
    }
  }
  return out;
}

}  // namespace host
