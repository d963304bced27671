// The pixels of a line from (x1, y1) to (x2, y2), both ends included, in the order a line
// is drawn: one path for the screen and for the shapes recorded once and painted again.
#pragma once

#include <cmath>
#include <cstdlib>

template <class Plot>
void trace_line(int x1, int y1, int x2, int y2, Plot&& plot) {
  int dx = std::abs(x2 - x1), sx = x1 < x2 ? 1 : -1;
  int dy = -std::abs(y2 - y1), sy = y1 < y2 ? 1 : -1;
  int err = dx + dy;
  for (;;) {
    plot(x1, y1);
    if (x1 == x2 && y1 == y2) break;
    int e2 = 2 * err;
    if (e2 >= dy) {
      err += dy;
      x1 += sx;
    }
    if (e2 <= dx) {
      err += dx;
      y1 += sy;
    }
  }
}
