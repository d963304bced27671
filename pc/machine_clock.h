// The machine's clock: the host's clock, held back by how late the host woke from the
// program's last wait.
//
// A program that waits means a moment: the end of its delay, the start of the retrace it
// waits for. A host on a real clock wakes a little after that moment, and more so when the
// computer is busy. The machine takes the moment it meant as its time, so that what the
// program times with its waits (a tone's length, a pause) lasts exactly what it meant, and
// keeps the difference (the lag) until the next wait, which ends when the host's clock
// reaches the next moment meant: the lag never adds up. Only when the lag would grow beyond
// the slack the host allows (how far back a speaker change can be stamped and still be
// played at its moment: the host's audio latency) does the clock catch up with the host's
// at once. A host that allows none (a virtual clock) keeps the two clocks one.
#pragma once

#include <cstdint>

namespace pc {

class MachineClock {
 public:
  // The machine's moment at the host's moment `host_us`.
  uint64_t now_us(uint64_t host_us) const { return host_us - lag_us_; }
  // Whole milliseconds a host's delay lasts from `host_us` for its clock to reach the
  // machine's moment `meant_us` (rounded up: the host never wakes before it).
  int delay_ms(uint64_t meant_us, uint64_t host_us) const;
  // A wait for the machine's moment `meant_us` returned at the host's moment `host_us`. A
  // wait that returned before that moment (for input) leaves the clock as it was.
  void waited(uint64_t meant_us, uint64_t host_us, uint64_t slack_us);
  // The host spent `spent_us` on something of its own (writing a log line): the machine's
  // clock stood still meanwhile, as far as the slack allows.
  void hold(uint64_t spent_us, uint64_t slack_us);
  uint64_t lag_us() const { return lag_us_; }

 private:
  uint64_t lag_us_ = 0;
};

}  // namespace pc
