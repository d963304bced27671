// Holds a mouse button down until the program has seen it down: at least a short while and
// one read of the mouse status, so that a very quick or synthetic click (press and release
// within one host pump), or one made while the program was busy and read nothing (a walk, a
// pause), is seen by the loop that polls the mouse, press first, then release. No longer:
// a loop that acts on a button it reads down and reads again at once (taking a node out)
// would take a button still held as a second click.
#pragma once

#include <cstdint>

#include "gfx/pc/mouse_driver.h"

namespace host {

class ClickStretcher {
 public:
  static constexpr uint64_t kShortestClickUs = 30000;
  static constexpr uint64_t kReadsWhileDown = 1;

  void press(pc::MouseDriver& mouse, pc::MouseButton b, uint64_t now_us) {
    Held& h = held_[static_cast<int>(b)];
    h = {now_us, mouse.reads(), false};
    mouse.button_changed(b, true);
  }
  void release(pc::MouseDriver& mouse, pc::MouseButton b, uint64_t now_us) {
    Held& h = held_[static_cast<int>(b)];
    if (seen(h, mouse, now_us))
      mouse.button_changed(b, false);
    else
      h.release_pending = true;
  }
  // Lets go of the buttons whose release was held back and has now been seen; true when
  // one was.
  bool apply_due(pc::MouseDriver& mouse, uint64_t now_us) {
    bool any = false;
    for (int i = 0; i < 3; ++i) {
      Held& h = held_[i];
      if (!h.release_pending || !seen(h, mouse, now_us)) continue;
      h.release_pending = false;
      mouse.button_changed(static_cast<pc::MouseButton>(i), false);
      any = true;
    }
    return any;
  }
  // When, after `now_us`, a held-back release falls due by time (UINT64_MAX: none waits
  // for time; one that waits for the program's reads falls due at one of its polls).
  uint64_t next_release_us(uint64_t now_us) const {
    uint64_t next = UINT64_MAX;
    for (const Held& h : held_) {
      uint64_t at = h.pressed_us + kShortestClickUs;
      if (h.release_pending && at > now_us && at < next) next = at;
    }
    return next;
  }

 private:
  struct Held {
    uint64_t pressed_us = 0;
    uint64_t reads_at_press = 0;
    bool release_pending = false;
  };
  static bool seen(const Held& h, const pc::MouseDriver& mouse, uint64_t now_us) {
    return now_us - h.pressed_us >= kShortestClickUs &&
           mouse.reads() >= h.reads_at_press + kReadsWhileDown;
  }
  Held held_[3];
};

}  // namespace host
