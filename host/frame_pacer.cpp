/*
 * Reduces the machine to a small comparable snapshot and lets a frame through only when it differs
 * from the last one shown and 16666 microseconds have passed since.
 */
#include "host/frame_pacer.h"

namespace host {

FramePacer::Seen FramePacer::seen(const pc::Machine& machine) {
  const pc::MouseDriver& mouse = machine.mouse;
  return {machine.vga.generation(),
          machine.text.generation(),
          machine.mode() == pc::VideoMode::text,
          mouse.visible(),
          mouse.x(),
          mouse.y(),
          mouse.shape()};
}

uint64_t FramePacer::next_due_us(const pc::Machine& machine) const {
  if (seen(machine) == shown_) return UINT64_MAX;
  // Before the first frame there is nothing to wait for, so 0 means due at once.
  return any_shown_ ? last_us_ + kDisplayFrameUs : 0;
}

bool FramePacer::due(const pc::Machine& machine, uint64_t now_us) {
  Seen now = seen(machine);
  if (now == shown_ || (any_shown_ && now_us - last_us_ < kDisplayFrameUs)) return false;
  shown_ = now;
  last_us_ = now_us;
  any_shown_ = true;
  return true;
}

}  // namespace host
