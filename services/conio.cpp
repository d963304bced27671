#include "services/conio.h"

#include <cstdint>

#include "pc/machine.h"

namespace {
// The linear congruential generator the C standard gives as its example; never seeded, so
// every run (every fresh machine) draws the same numbers.
struct Generator {
  uint32_t next = 1;
};
uint32_t& rand_state() { return pc::current().state<Generator>().next; }
}  // namespace

int kbhit() { return pc::current().key_waiting() ? 1 : 0; }
int getch() { return pc::current().read_key(); }
void sound(unsigned frequency_hz) { pc::current().sound(static_cast<int>(frequency_hz)); }
void nosound() { pc::current().nosound(); }
void delay(unsigned milliseconds) { pc::current().delay_ms(static_cast<int>(milliseconds)); }

void gettime(struct time* t) {
  pc::TimeOfDay now = pc::current().time_of_day();
  t->ti_hour = static_cast<unsigned char>(now.hour);
  t->ti_min = static_cast<unsigned char>(now.minute);
  t->ti_sec = static_cast<unsigned char>(now.second);
  t->ti_hund = static_cast<unsigned char>(now.hundredth);
}

int rand_next() {
  uint32_t& next = rand_state();
  next = next * 1103515245u + 12345u;
  return static_cast<int>((next / 65536u) % 32768u);
}

void rand_restart() { rand_state() = 1; }
