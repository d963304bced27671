#include "host/code_panel.h"

#include <algorithm>

namespace host {

void CodePanel::told(const events::Code& code, uint64_t now_us) {
  if (!waiting_.empty() && now_us > waiting_.back().came_us) {
    shown_ = waiting_.back().code;
    shown_since_us_ = now_us;
    waiting_.clear();
  }
  waiting_.push_back({code, now_us});
}

const events::Code* CodePanel::lit(uint64_t now_us) {
  while (!waiting_.empty()) {
    const uint64_t due = shown_ ? std::max(shown_since_us_ + kCodeStepUs, waiting_.front().came_us)
                                : waiting_.front().came_us;
    if (now_us < due) break;
    shown_ = waiting_.front().code;
    shown_since_us_ = due;
    waiting_.pop_front();
  }
  return shown_ ? &*shown_ : nullptr;
}

}  // namespace host
