/*
 * Holds a pointer position, its ranges, a cursor shape and the buttons between a host that reports
 * movement and presses and a program that polls status(). Host moves and range changes both end in
 * clamp(), so the position stays within the current ranges. reset() restores everything but the
 * buttons and the read count.
 */
#include "pc/mouse_driver.h"

#include <algorithm>

#include "pc/vga.h"

namespace pc {

// A plain black-outlined white arrow with its tip at the hot spot (0, 0).
const CursorShape kDriverArrow = {
    0x3FFF, 0x1FFF, 0x0FFF, 0x07FF, 0x03FF, 0x01FF, 0x00FF, 0x007F, 0x003F, 0x001F, 0x01FF,
    0x10FF, 0x30FF, 0xF87F, 0xF87F, 0xFC7F, 0x0000, 0x4000, 0x6000, 0x7000, 0x7800, 0x7C00,
    0x7E00, 0x7F00, 0x7F80, 0x7C00, 0x6C00, 0x4600, 0x0600, 0x0300, 0x0300, 0x0000,
};

MouseDriver::MouseDriver() { reset(); }

void MouseDriver::reset() {
  hide_counter_ = -1;
  min_x_ = 0;
  max_x_ = kScreenWidth - 1;
  min_y_ = 0;
  max_y_ = kScreenHeight - 1;
  x_ = kScreenWidth / 2;
  y_ = kScreenHeight / 2;
  shape_ = kDriverArrow;
  hot_x_ = 0;
  hot_y_ = 0;
}

MouseStatus MouseDriver::status() {
  ++reads_;
  MouseStatus s{held_ | latched_, x_, y_};
  // Cleared only after the merge: a press and release between two reads leaves held_ without the
  // bit, and latched_ supplies it once.
  latched_ = 0;
  return s;
}

void MouseDriver::set_horizontal_range(int a, int b) {
  // Sorted because std::clamp needs low <= high; (500, 100) becomes 100..500.
  min_x_ = std::min(a, b);
  max_x_ = std::max(a, b);
  clamp();
}

void MouseDriver::set_vertical_range(int a, int b) {
  min_y_ = std::min(a, b);
  max_y_ = std::max(a, b);
  clamp();
}

void MouseDriver::set_shape(const CursorShape& shape, int hot_x, int hot_y) {
  shape_ = shape;
  hot_x_ = hot_x;
  hot_y_ = hot_y;
}

void MouseDriver::pointer_moved(int x, int y) {
  x_ = x;
  y_ = y;
  clamp();
}

void MouseDriver::button_changed(MouseButton button, bool down) {
  int bit = 1 << static_cast<int>(button);
  if (down) {
    held_ |= bit;
    latched_ |= bit;
  } else {
    held_ &= ~bit;
  }
}

void MouseDriver::clamp() {
  x_ = std::clamp(x_, min_x_, max_x_);
  y_ = std::clamp(y_, min_y_, max_y_);
}

}  // namespace pc
