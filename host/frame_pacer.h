// When a host shows a new frame: only when what a person would see has changed (the
// screen, the text screen, the mode, the pointer), and at most once per display refresh.
#pragma once

#include <cstdint>

#include "pc/machine.h"

namespace host {

constexpr uint64_t kDisplayFrameUs = 1000000 / 60;

class FramePacer {
 public:
  // Whether a frame is due at `now_us`; when it is, it counts as shown from then on.
  bool due(const pc::Machine& machine, uint64_t now_us);
  // Shows the next frame whatever it holds (the window was exposed or resized).
  void invalidate() { shown_.pixels = ~0ull; }
  // When a frame will be due, if what a person sees has changed since the last one
  // (UINT64_MAX: nothing to show).
  uint64_t next_due_us(const pc::Machine& machine) const;

 private:
  struct Seen {
    uint64_t pixels = ~0ull, text = ~0ull;
    bool text_mode = false, pointer_visible = false;
    int pointer_x = 0, pointer_y = 0;
    pc::CursorShape shape{};
    bool operator==(const Seen&) const = default;
  };
  static Seen seen(const pc::Machine& machine);
  Seen shown_;
  uint64_t last_us_ = 0;
  bool any_shown_ = false;
};

}  // namespace host
