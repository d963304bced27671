#include "host/code_panel.h"

#include <algorithm>

namespace host {

void CodePanel::told(const events::Code& code, uint64_t now_us) {
  if (!burst_us_ || now_us != *burst_us_) {
    // A new burst: what still waits of the previous one is passed over. An operation's
    // later step (a walk's) shares out the time its previous one took.
    const events::Code* last = waiting_.empty() ? (shown_ ? &*shown_ : nullptr) : &waiting_.back();
    const bool same_operation = last && code.line != 1 && code.operation == last->operation;
    walk_step_us_ = same_operation && burst_us_ ? now_us - *burst_us_ : 0;
    burst_us_ = now_us;
    burst_lines_ = 0;
    shown_of_burst_ = false;
    waiting_.clear();
  }
  waiting_.push_back(code);
  ++burst_lines_;
}

const events::Code* CodePanel::lit(uint64_t now_us) {
  const uint64_t step =
      walk_step_us_ ? std::min(kCodeStepUs, walk_step_us_ / burst_lines_) : kCodeStepUs;
  while (!waiting_.empty()) {
    const uint64_t due = shown_of_burst_ ? shown_since_us_ + step : *burst_us_;
    if (now_us < due) break;
    shown_ = waiting_.front();
    shown_since_us_ = due;
    shown_of_burst_ = true;
    waiting_.pop_front();
  }
  return shown_ ? &*shown_ : nullptr;
}

}  // namespace host
