// The points of elliptic arcs and the half widths of filled ellipses, relative to their
// centre, made once per shape for the machine's run: the program draws the same few
// round buttons and lamps over and over, and the sines, cosines and square roots of a
// shape never change.
#pragma once

#include <map>
#include <tuple>
#include <utility>
#include <vector>

using ArcPoints = std::vector<std::pair<int, int>>;

class EllipseTables {
 public:
  // The points of the arc anticlockwise from `start` to `end` degrees (BGI angles) of the
  // ellipse with radii rx, ry (their magnitudes), offsets from the centre, y downwards.
  const ArcPoints& arc(int start, int end, int rx, int ry);
  // For each row dy from -ry to ry, half the width of the filled ellipse's span.
  const std::vector<int>& half_widths(int rx, int ry);

 private:
  std::map<std::tuple<int, int, int, int>, ArcPoints> arcs_;
  std::map<std::pair<int, int>, std::vector<int>> half_widths_;
};

// The tables of the machine's run.
EllipseTables& ellipse_tables();
