/*
 * Passes the console, sound and clock calls on to whichever machine pc::current() gives at that
 * moment; only the random numbers keep state here, shared by the whole process.
 */
#include "gfx/conio.h"

#include <cstdint>

#include "gfx/pc/machine.h"

namespace {
// The linear congruential generator the C standard gives as its example; never seeded.
uint32_t g_rand_state = 1;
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
  // Unsigned arithmetic wraps modulo 2^32. From state 1 the new state is 1103527590, and its upper
  // bits give 16838.
  g_rand_state = g_rand_state * 1103515245u + 12345u;
  return static_cast<int>((g_rand_state / 65536u) % 32768u);
}

void rand_restart() { g_rand_state = 1; }
