// Palette effects programmed straight on the VGA ports: the retrace wait, loading the DAC,
// the gradient table and the fade through white to black; and `random` for tone pitches.
#pragma once

#include <cstdint>

void outportb(unsigned port, unsigned char value);
unsigned char inportb(unsigned port);

void EsperarRetrace();
void setpal(const unsigned char* pal);
void coolpal(unsigned char* pal);
void desmaterializar();
int16_t random(int16_t num);
