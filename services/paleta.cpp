/*
 * Drives the VGA palette through port writes to the current machine. The fade loads the gradient,
 * then rewrites all 768 components once per retrace, first climbing to 63, then sinking to 0. A
 * separate helper scales random draws.
 */
#include "services/paleta.h"

#include "pc/machine.h"
#include "services/conio.h"

namespace {
constexpr unsigned kDacWriteIndex = 0x3C8;
constexpr unsigned kDacData = 0x3C9;
constexpr unsigned kInputStatus = 0x3DA;
constexpr unsigned char kRetrace = 0x08;
constexpr int kPaletteBytes = 768;
constexpr int kFadeSteps = 64;
}  // namespace

void outportb(unsigned port, unsigned char value) {
  pc::current().out_port(static_cast<uint16_t>(port), value);
}

unsigned char inportb(unsigned port) { return pc::current().in_port(static_cast<uint16_t>(port)); }

// Waits out a retrace already under way, so that it returns at the start of a new one.
void EsperarRetrace() {
  while (inportb(kInputStatus) & kRetrace) {
  }
  while (!(inportb(kInputStatus) & kRetrace)) {
  }
}

void setpal(const unsigned char* pal) {
  // The DAC moves to the next colour after three data writes, so one index serves the whole table.
  outportb(kDacWriteIndex, 0);
  for (int i = 0; i < kPaletteBytes; ++i) outportb(kDacData, pal[i]);
}

void coolpal(unsigned char* pal) {
  for (int k = 0; k < 64; ++k) {
    // For k = 63 this is 32: the third run ends at 0, 0, 32, where the fourth begins.
    unsigned char half = static_cast<unsigned char>((k + 1) / 2);
    unsigned char* run[4] = {pal + 3 * k, pal + 3 * (64 + k), pal + 3 * (128 + k),
                             pal + 3 * (192 + k)};
    const unsigned char rgb[4][3] = {
        {static_cast<unsigned char>(k), static_cast<unsigned char>(k),
         static_cast<unsigned char>(k)},
        {63, 63, static_cast<unsigned char>(63 - k)},
        {static_cast<unsigned char>(63 - k), static_cast<unsigned char>(63 - k), half},
        {0, static_cast<unsigned char>(k), static_cast<unsigned char>(32 - half)},
    };
    for (int r = 0; r < 4; ++r)
      for (int c = 0; c < 3; ++c) run[r][c] = rgb[r][c];
  }
  setpal(pal);
}

void desmaterializar() {
  unsigned char pal[kPaletteBytes];
  coolpal(pal);
  for (int step = 0; step < kFadeSteps; ++step) {
    outportb(kDacWriteIndex, 0);
    EsperarRetrace();
    for (unsigned char& v : pal) {
      outportb(kDacData, v);
      // A component starting at 0 is written as 63 on the 64th step.
      if (v < 63) ++v;
    }
  }
  for (int step = 0; step < kFadeSteps; ++step) {
    outportb(kDacWriteIndex, 0);
    EsperarRetrace();
    for (unsigned char& v : pal) {
      outportb(kDacData, v);
      if (v > 0) --v;
    }
  }
}

int16_t random(int16_t num) {
  // A draw of 16384 with num 10 gives 163840 / 32768 = 5; 16 bits could not hold the product.
  int32_t product = static_cast<int32_t>(rand_next()) * num;
  return static_cast<int16_t>(product / 32768);
}
