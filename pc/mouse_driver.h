// The mouse driver behind software interrupt 33h, as far as the program uses it.
//
//   AX=0  reset: pointer hidden (counter -1), centred, full ranges, the driver's own arrow
//   AX=1  show: hide counter +1, never above 0; the pointer shows only at 0
//   AX=2  hide: hide counter -1
//   AX=3  status: BX buttons (bit 0 left, bit 1 right, bit 2 middle), CX column, DX row
//   AX=7  horizontal range CX..DX        AX=8  vertical range CX..DX
//   AX=9  graphics cursor: 16 screen-mask words, 16 cursor-mask words, hot spot BX, CX
//
// The host moves the pointer and presses buttons; the driver clamps the position to its
// ranges. A press that is released again before the next status read is still reported
// as down by that read, so a quick click is never lost.
#pragma once

#include <array>
#include <cstdint>

namespace pc {

using CursorShape = std::array<uint16_t, 32>;

enum class MouseButton { left = 0, right = 1, middle = 2 };

struct MouseStatus {
  int buttons = 0;
  int x = 0;
  int y = 0;
};

// The driver's own pointer shape, shown until the program sets one.
extern const CursorShape kDriverArrow;

class MouseDriver {
 public:
  MouseDriver();

  void reset();
  void show() {
    if (hide_counter_ < 0) ++hide_counter_;
  }
  void hide() { --hide_counter_; }
  MouseStatus status();
  void set_horizontal_range(int min_x, int max_x);
  void set_vertical_range(int min_y, int max_y);
  void set_shape(const CursorShape& shape, int hot_x, int hot_y);

  // Host side.
  // How many times the program has read the status: a host holds a quick click until the
  // program has seen it.
  uint64_t reads() const { return reads_; }
  void pointer_moved(int x, int y);
  void button_changed(MouseButton button, bool down);

  bool visible() const { return hide_counter_ == 0; }
  int hide_counter() const { return hide_counter_; }
  int x() const { return x_; }
  int y() const { return y_; }
  int held() const { return held_; }  // the buttons down now, bit n for MouseButton n
  int min_x() const { return min_x_; }
  int max_x() const { return max_x_; }
  int min_y() const { return min_y_; }
  int max_y() const { return max_y_; }
  const CursorShape& shape() const { return shape_; }
  int hot_x() const { return hot_x_; }
  int hot_y() const { return hot_y_; }

 private:
  void clamp();

  // Set by reset(), which the constructor calls.
  int hide_counter_;
  int x_, y_;
  int min_x_, max_x_, min_y_, max_y_;
  CursorShape shape_;
  int hot_x_, hot_y_;
  // The buttons, which a reset leaves as they are.
  int held_ = 0;        // buttons down now
  uint64_t reads_ = 0;  // status reads so far
  int latched_ = 0;     // buttons pressed since the last status read
};

}  // namespace pc
