// Holds every mouse button down for at least a short while, so that a very quick or
// synthetic click (press and release within one host pump) is seen by every loop that
// polls the mouse, not only by the first poll after it.
#pragma once

#include <cstdint>

#include "gfx/pc/mouse_driver.h"

namespace host {

class ClickStretcher {
 public:
  static constexpr uint64_t kShortestClickUs = 30000;

  void press(pc::MouseDriver& mouse, pc::MouseButton b, uint64_t now_us) {
    int i = static_cast<int>(b);
    pressed_at_[i] = now_us;
    release_at_[i] = 0;
    mouse.button_changed(b, true);
  }
  void release(pc::MouseDriver& mouse, pc::MouseButton b, uint64_t now_us) {
    int i = static_cast<int>(b);
    if (now_us - pressed_at_[i] < kShortestClickUs)
      release_at_[i] = pressed_at_[i] + kShortestClickUs;
    else
      mouse.button_changed(b, false);
  }
  // Lets go of the buttons whose delayed release is due; true when one was.
  bool apply_due(pc::MouseDriver& mouse, uint64_t now_us) {
    bool any = false;
    for (int i = 0; i < 3; ++i) {
      if (release_at_[i] == 0 || now_us < release_at_[i]) continue;
      release_at_[i] = 0;
      mouse.button_changed(static_cast<pc::MouseButton>(i), false);
      any = true;
    }
    return any;
  }
  // When the next delayed release falls due (UINT64_MAX: none is waiting).
  uint64_t next_release_us() const {
    uint64_t next = UINT64_MAX;
    for (uint64_t at : release_at_)
      if (at != 0 && at < next) next = at;
    return next;
  }

 private:
  uint64_t pressed_at_[3] = {0, 0, 0};
  uint64_t release_at_[3] = {0, 0, 0};  // 0: none pending
};

}  // namespace host
