/*
 * Tracks how far the machine's clock trails the host's, dropping the lag to 0 once it would exceed
 * the slack.
 */
#include "pc/machine_clock.h"

namespace pc {

int MachineClock::delay_ms(uint64_t meant_us, uint64_t host_us) const {
  if (meant_us <= host_us) return 0;
  // With 1001 us left, 2000 / 1000 gives 2 ms.
  return static_cast<int>((meant_us - host_us + 999) / 1000);
}

void MachineClock::waited(uint64_t meant_us, uint64_t host_us, uint64_t slack_us) {
  if (host_us < meant_us) return;
  const uint64_t late = host_us - meant_us;
  lag_us_ = late <= slack_us ? late : 0;
}

void MachineClock::hold(uint64_t spent_us, uint64_t slack_us) {
  lag_us_ = lag_us_ + spent_us <= slack_us ? lag_us_ + spent_us : 0;
}

}  // namespace pc
