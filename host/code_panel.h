// What a code panel shows, on the host's clock: the operation's code, its lit line and the
// nodes its pointers stand on, from the program's Code events.
//
// An operation the program carries out at once (its lines come at one moment) is shown a
// line at a time, one line every kCodeStepUs, and then stays on its last line. When the
// program's lines come at a later moment while some still wait (a walk, whose steps
// pause), those waiting are passed over to the last of them, so the panel follows the walk
// rather than falling behind it.
#pragma once

#include <cstdint>
#include <deque>
#include <optional>

#include "host/code_text.h"
#include "pc/event.h"

namespace host {

constexpr uint64_t kCodeStepUs = 333'000;  // about a third of a second a line

class CodePanel {
 public:
  // A line the program told, at the host's time `now_us`.
  void told(const events::Code& code, uint64_t now_us);
  // The line lit at `now_us` (times never go back), or nothing before the first line.
  const events::Code* lit(uint64_t now_us);

 private:
  struct Waiting {
    events::Code code;
    uint64_t came_us;
  };
  std::deque<Waiting> waiting_;
  std::optional<events::Code> shown_;
  uint64_t shown_since_us_ = 0;
};

}  // namespace host
