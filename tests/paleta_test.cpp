// The gradient table and the fade, step by step, on the virtual clock.
#include "services/paleta.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

#include "test_machine.h"

namespace {

using Rgb = std::array<int, 3>;

// Checks the gradient's table at its joins, then the fade built on it, against values worked out
// by formula. For the fade, a script dumps the DAC at chosen moments of the virtual clock while
// desmaterializar runs; the dumps are read back afterwards and compared byte by byte.
Rgb entry(const std::vector<uint8_t>& dac, int n) {
  return {dac[n * 3], dac[n * 3 + 1], dac[n * 3 + 2]};
}

TEST(Coolpal, GradientRunsAndTheirJoins) {
  TestMachine m;
  unsigned char pal[768];
  coolpal(pal);
  std::vector<uint8_t> table(pal, pal + 768);
  EXPECT_TRUE(std::equal(table.begin(), table.end(), m.machine.vga.dac().begin())) << "loaded";
  // From 128 on, red and green fall by one an entry while blue gains one every second entry, so
  // 129 and 130 share blue 1; from 192 green climbs and blue falls at half its pace.
  const std::pair<int, Rgb> cases[] = {{0, {0, 0, 0}},     {63, {63, 63, 63}}, {64, {63, 63, 63}},
                                       {127, {63, 63, 0}}, {128, {63, 63, 0}}, {129, {62, 62, 1}},
                                       {130, {61, 61, 1}}, {191, {0, 0, 32}},  {192, {0, 0, 32}},
                                       {193, {0, 1, 31}},  {195, {0, 3, 30}},  {255, {0, 63, 0}}};
  for (const auto& [n, rgb] : cases) EXPECT_EQ(entry(table, n), rgb) << "entry " << n;
}

TEST(Desmaterializar, OneStepPerFrameThroughWhiteToBlack) {
  ScratchDir dir;
  TestMachine m;
  m.open_graphics();
  unsigned char gradient[768];
  coolpal(gradient);
  // coolpal has also loaded the DAC, so graphics are opened again before the fade starts.
  m.open_graphics();
  // Step s is loaded right after the retrace that starts frame s + 1.
  auto at_step = [](int s) { return static_cast<int>((s + 1) * 1e6 / 60 / 1000) + 1; };
  const int steps[] = {0, 10, 63, 64, 100, 126};  // the last step is the DAC left behind
  std::string script;
  int last = 0;
  for (int s : steps) {
    // Script waits are relative: step 0 is due at 17 ms and step 10 at 184, so the second wait is
    // 167.
    script += "wait " + std::to_string(at_step(s) - last) + "\ndac step" + std::to_string(s) + "\n";
    last = at_step(s);
  }
  m.script(script);
  desmaterializar();
  EXPECT_NEAR(static_cast<double>(m.now_ms()), 128 * 1000.0 / 60, 2.0);
  for (int s : steps) {
    std::ifstream in("step" + std::to_string(s), std::ios::binary);
    std::vector<uint8_t> dac((std::istreambuf_iterator<char>(in)), {});
    ASSERT_EQ(dac.size(), 768u) << s;
    for (int i = 0; i < 768; ++i) {
      // A gradient byte of 32 is 42 at step 10 and held at 63 by step 63; step 64 is still full
      // white, and step 100 gives 27.
      int want = s < 64 ? std::min(63, gradient[i] + s) : 63 - (s - 64);
      ASSERT_EQ(dac[i], want) << "step " << s << " byte " << i;
    }
  }
  // Step 126 leaves every byte at 1, so black takes one step more.
  for (uint8_t v : m.machine.vga.dac()) ASSERT_EQ(v, 0) << "all black at the end";
}

}  // namespace
