// A machine in a scratch directory with one solid colour per picture, so that a test can
// tell which picture stands where, and the program's globals started afresh, whatever ran
// before in the process; and helpers that look at links and chains.
#pragma once

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "app/fresh_start.h"
#include "lists/nodo.h"
#include "services/graphics.h"
#include "test_machine.h"
#include "toolkit/menu.h"

constexpr int kNodeColour = LIGHTGRAY, kGroundLeft = LIGHTRED, kGroundRight = LIGHTMAGENTA,
              kHeadColour = YELLOW, kFigureRight = LIGHTGREEN, kFigureLeft = LIGHTCYAN;

class ListScreen : public ::testing::Test {
 protected:
  void SetUp() override {
    m.open_graphics();
    start_program_afresh();
    icon("nodo.icc", kNodeColour);
    icon("tierra1.icc", kGroundLeft);
    icon("tierra2.icc", kGroundRight);
    icon("head.icc", kHeadColour);
    icon("poke9-3.icc", kFigureRight);
    icon("poke9-1.icc", kFigureLeft);
    nodes_before = NODO::vivos;
  }
  static void icon(const char* name, int colour) { write_solid_icon(name, colour); }
  int pixel(int x, int y) const { return m.pixel(x, y); }
  // Whether a line of `colour` passes within a pixel of the point a fraction t along it.
  bool line_near(int x1, int y1, int x2, int y2, double t, int colour) const {
    int x = static_cast<int>(x1 + (x2 - x1) * t + 0.5),
        y = static_cast<int>(y1 + (y2 - y1) * t + 0.5);
    for (int dy = -1; dy <= 1; ++dy)
      for (int dx = -1; dx <= 1; ++dx)
        if (pixel(x + dx, y + dy) == colour) return true;
    return false;
  }
  // A picture's solid colour fills the 32 x 32 square at (x, y), save where text is drawn.
  bool picture_at(int x, int y, int colour) const {
    return pixel(x + 1, y + 30) == colour && pixel(x + 30, y + 1) == colour;
  }
  static std::string chain(NODO* head) {
    std::string s;
    for (NODO* q = head; q; q = q->sig) {
      s += q->info[0];
      if (q->sig == head) break;
    }
    return s;
  }

  ScratchDir dir;
  TestMachine m;
  int nodes_before = 0;
};
