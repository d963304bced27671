// The 640 x 480 picture scaled into a part of the output "sharp bilinear", as the SDL
// renderer draws it (enlarged by the whole factor with plain copies, the rest linearly in
// 7-bit fixed point), but only where something changed: the picture's pixels that differ
// from the last update, scaled with the filter's margin. Each output pixel's sources and
// weights are tables made once per size, and the output remembers which pixels show one
// colour index alone, so that a change of colours (a fade) recomputes the output from the
// indices without scaling the picture again. No SDL here: the tests drive it on a buffer.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "gfx/host/frame.h"
#include "gfx/host/frame_composer.h"
#include "gfx/host/viewport.h"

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
  host::FrameRect scale(const host::FrameRect& picture, uint32_t* out, int stride);
  void recolour(uint32_t* out, int stride);
  host::FrameRect whole_output() const;

  host::Viewport view_;
  std::vector<Tap> columns_, rows_;
  std::array<uint8_t, host::kFrameWidth * host::kFrameHeight> indices_{};  // last drawn
  std::array<uint32_t, 16> colours_{};
  // Per output pixel of the viewport: the one colour index it shows, or kMixed.
  std::vector<uint8_t> alone_;
  bool known_ = false;  // indices_, colours_ and alone_ are what the output shows
};

}  // namespace sdl
