/*
 * Lets a frame through when the visible state differs from the last one shown and kDisplayFrameUs
 * has passed since.
 */
#include "gfx/host/frame_pacer.h"

namespace host {

bool FramePacer::due(const pc::Machine& machine, uint64_t now_us) {
  const pc::MouseDriver& mouse = machine.mouse;
  Seen now{machine.vga.generation(),
           machine.text.generation(),
           machine.mode() == pc::VideoMode::text,
           mouse.visible(),
           mouse.x(),
           mouse.y(),
           mouse.shape()};
  // A change refused as too early leaves shown_ untouched, so a later call still finds it.
  if (now == shown_ || (any_shown_ && now_us - last_us_ < kDisplayFrameUs)) return false;
  shown_ = now;
  last_us_ = now_us;
  any_shown_ = true;
  return true;
}

}  // namespace host
