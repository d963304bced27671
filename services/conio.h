// Console, speaker and clock services: keyboard buffer, PC speaker, millisecond waits,
// the time of day and the C library's unseeded pseudo-random generator.
#pragma once

struct time {
  unsigned char ti_min;
  unsigned char ti_hour;
  unsigned char ti_hund;
  unsigned char ti_sec;
};

int kbhit();
int getch();
void sound(unsigned frequency_hz);
void nosound();
void delay(unsigned milliseconds);
void gettime(struct time* t);

constexpr int kRandMax = 32767;
// Next number of the sequence, 0..32767; the sequence is the same in every run.
int rand_next();
// Restarts the sequence (for tests that want it from the start).
void rand_restart();
