// The scaling rule of viewport.h as pixels: the 640 x 480 picture drawn into an output of
// any size as a host shows it. Black around the viewport; inside it the picture enlarged by
// the whole factor with plain pixel copies, then the rest of the way with linear filtering
// (each output pixel's centre sampled between the four nearest enlarged pixels' centres).
// What a host drawing on the processor can show, and what a test holds a host's pixels to.
#pragma once

#include <cstdint>
#include <vector>

namespace host {

// `picture`: 640 x 480 pixels 0xRRGGBB, row by row (as compose_frame makes them). The
// result has `output_width` x `output_height` pixels of the same form.
std::vector<uint32_t> scale_sharp(const std::vector<uint32_t>& picture, int output_width,
                                  int output_height);

}  // namespace host
