// Keeps a host's picture of the machine up to date by converting only what changed since
// the last update: the screen rows and columns whose pixels differ from those last shown,
// and the pointer where it was and where it is. A change of colours (the DAC) or of mode
// converts everything. A pointer moved over a still screen costs two 16 x 16 squares, not
// the whole 640 x 480 picture.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "host/frame.h"

namespace host {

struct FrameRect {
  int x = 0, y = 0, width = 0, height = 0;
  bool empty() const { return width <= 0 || height <= 0; }
};

class FrameComposer {
 public:
  FrameComposer();

  // Brings frame() up to date and returns the rectangle of it that changed.
  FrameRect update(const pc::Machine& machine);
  // 0xRRGGBB per pixel, row by row, as compose_frame makes it.
  const std::vector<uint32_t>& frame() const { return frame_; }
  // The next update converts everything (after the host lost its copy of the picture).
  void invalidate() { valid_ = false; }

 private:
  std::vector<uint32_t> frame_;
  std::array<uint8_t, kFrameWidth * kFrameHeight> shown_{};  // screen pixels last converted
  std::array<uint32_t, 16> colours_{};
  FrameRect pointer_;  // where the pointer was drawn, empty when hidden
  bool valid_ = false;
};

}  // namespace host
