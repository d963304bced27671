/*
 * Compares the machine's screen pixels with a stored copy, recolours only the rectangle that
 * differs and then draws the pointer over it. The stored copy holds bare screen pixels without the
 * pointer, so the square under an old pointer can be restored from the machine. In text mode the
 * whole picture is composed afresh and the copy is marked stale, which makes the next graphics
 * update convert everything.
 */
#include "host/frame_composer.h"

#include <algorithm>
#include <cstring>

namespace host {

namespace {

FrameRect pointer_rect(const pc::Machine& m) {
  if (m.mode() != pc::VideoMode::graphics || !m.mouse.visible()) return {};
  return {m.mouse.x() - m.mouse.hot_x(), m.mouse.y() - m.mouse.hot_y(), 16, 16};
}

// A rectangle wholly outside the screen comes out with zero or negative size, which empty() and
// the drawing loops both take as nothing. At x 636 a 16-wide pointer keeps 4 columns.
FrameRect clipped(FrameRect r) {
  int left = std::max(r.x, 0), top = std::max(r.y, 0);
  int right = std::min(r.x + r.width, kFrameWidth), bottom = std::min(r.y + r.height, kFrameHeight);
  return {left, top, right - left, bottom - top};
}

FrameRect united(const FrameRect& a, const FrameRect& b) {
  if (a.empty()) return b;
  if (b.empty()) return a;
  int left = std::min(a.x, b.x), top = std::min(a.y, b.y);
  int right = std::max(a.x + a.width, b.x + b.width);
  int bottom = std::max(a.y + a.height, b.y + b.height);
  return {left, top, right - left, bottom - top};
}

}  // namespace

FrameComposer::FrameComposer() : frame_(kFrameWidth * kFrameHeight) {}

FrameRect FrameComposer::update(const pc::Machine& m) {
  const FrameRect whole{0, 0, kFrameWidth, kFrameHeight};
  if (m.mode() == pc::VideoMode::text) {  // the text screen is small and rarely shown
    compose_frame(m, frame_);
    valid_ = false;
    return whole;
  }
  const auto& pixels = m.vga.pixels();
  std::array<uint32_t, 16> colours = colours_of(m);
  FrameRect changed;
  if (!valid_ || colours != colours_) {
    changed = whole;
  } else {
    // The rows that differ, and within them the first and last differing columns.
    int top = kFrameHeight, bottom = -1, left = kFrameWidth, right = -1;
    for (int y = 0; y < kFrameHeight; ++y) {
      const uint8_t* now = &pixels[static_cast<size_t>(y) * kFrameWidth];
      const uint8_t* was = &shown_[static_cast<size_t>(y) * kFrameWidth];
      if (std::memcmp(now, was, kFrameWidth) == 0) continue;
      top = std::min(top, y);
      bottom = y;
      // memcmp found a difference in this row, so both scans stop before leaving it.
      int first = 0, last = kFrameWidth - 1;
      while (now[first] == was[first]) ++first;
      while (now[last] == was[last]) --last;
      left = std::min(left, first);
      right = std::max(right, last);
    }
    if (bottom >= 0) changed = {left, top, right - left + 1, bottom - top + 1};
    FrameRect pointer = clipped(pointer_rect(m));
    // The pointer's square is included even when it stayed put, so that a new shape is drawn on
    // restored pixels and reported as changed.
    changed = united(changed, united(pointer_, pointer));
  }
  for (int y = changed.y; y < changed.y + changed.height; ++y) {
    size_t at = static_cast<size_t>(y) * kFrameWidth + changed.x;
    // colours has 16 entries, so screen pixels must be below 16.
    for (int x = 0; x < changed.width; ++x) frame_[at + x] = colours[pixels[at + x]];
    std::memcpy(&shown_[at], &pixels[at], static_cast<size_t>(changed.width));
  }
  pointer_ = clipped(pointer_rect(m));
  for (int y = pointer_.y; y < pointer_.y + pointer_.height; ++y)
    for (int x = pointer_.x; x < pointer_.x + pointer_.width; ++x)
      frame_[static_cast<size_t>(y) * kFrameWidth + x] = colours[index_with_cursor(m, x, y)];
  colours_ = colours;
  valid_ = true;
  return changed;
}

}  // namespace host
