/*
 * Checks that opening graphics leaves the top left pixel at colour 0.
 */
#include <gtest/gtest.h>

#include "gfx/graphics.h"
#include "test_machine.h"

TEST(Smoke, InitgraphClears) {
  TestMachine m;
  m.open_graphics();
  EXPECT_EQ(m.pixel(0, 0), 0);
}
