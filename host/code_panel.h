// What a code panel shows, on the host's clock: the operation's code, its lit line and the
// nodes its pointers stand on, from the program's Code events.
//
// The lines the program tells at one moment (a burst) are lit one after another, a step
// apart, and the last stays lit. An operation carried out at once is a single burst, shown
// at kCodeStepUs a line. A walk tells a burst at each of its steps, which the program
// spaces out with a pause: there each burst's lines share the time the previous step took,
// so the panel keeps the figure's pace, and a new burst passes over whatever of the
// previous one still waits.
#pragma once

#include <cstdint>
#include <deque>
#include <optional>

#include "pc/event.h"

namespace host {

constexpr uint64_t kCodeStepUs = 333'000;  // about a third of a second a line

class CodePanel {
 public:
  // A line the program told, at the host's time `now_us` (times never go back).
  void told(const events::Code& code, uint64_t now_us);
  // The line lit at `now_us`, or nullptr before the first line.
  const events::Code* lit(uint64_t now_us);

 private:
  std::deque<events::Code> waiting_;  // the burst's lines not yet lit
  std::optional<uint64_t> burst_us_;  // when the burst came
  size_t burst_lines_ = 0;
  uint64_t walk_step_us_ = 0;  // the time the operation's previous step took (0: none)
  std::optional<events::Code> shown_;
  uint64_t shown_since_us_ = 0;
  bool shown_of_burst_ = false;  // the line lit is one of the burst's
};

}  // namespace host
