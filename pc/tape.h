// The machine's boundary as a tape: every answer the program gets from the machine (a
// mouse status, a keyboard check or key, a port read, the time of day) and every delay it
// waits, in the program's own order. A recording tape notes each answer; a playing tape
// replaces it with the answer recorded, so that a replay takes the very same path.
#pragma once

#include <array>
#include <cstdint>

namespace pc {

enum class Read { mouse, key_check, key, port, time_of_day, delay };

struct Answer {
  Read read = Read::mouse;
  // mouse: buttons, x, y; key_check: 0 or 1; key: the byte; port: the byte read;
  // time_of_day: hour, minute, second, hundredth; delay: nothing.
  std::array<int, 4> value{};
  uint64_t us = 0;  // the machine's clock when the program got the answer
  bool operator==(const Answer& o) const { return read == o.read && value == o.value; }
};

class Tape {
 public:
  virtual ~Tape() = default;
  // `answer` holds what the machine answered; the tape notes it or replaces its value.
  virtual void pass(Answer& answer) = 0;
  // A tape that plays gives the keys itself: the machine then waits for none.
  virtual bool plays() const { return false; }
};

}  // namespace pc
