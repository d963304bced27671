// What each service costs on a virtual clock, the harness's and that of a recorded lesson
// played in a real host: the same costs give the same moment at every read, so that a
// lesson shown at a moment is the harness's screen at that moment.
#pragma once

#include <cstdint>

#include "pc/host.h"

namespace host {

// A mouse status read 1 ms, a retrace read 0.1 ms, a keyboard check 0.01 ms; a wait for a
// key costs nothing of itself (the clock goes to whatever comes next).
constexpr uint64_t virtual_service_us(Service what) {
  switch (what) {
    case Service::mouse_status:
      return 1000;
    case Service::retrace_read:
      return 100;
    case Service::keyboard_check:
      return 10;
    case Service::keyboard_wait:
      return 0;
  }
  return 0;
}

}  // namespace host
