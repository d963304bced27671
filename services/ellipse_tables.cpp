/*
 * Computes each ellipse shape on its first request and hands out references into two maps; entries
 * are never erased, so a reference stays valid as long as the tables do.
 */
#include "services/ellipse_tables.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <numbers>

#include "pc/machine.h"

const ArcPoints& EllipseTables::arc(int start, int end, int rx, int ry) {
  rx = std::abs(rx);
  ry = std::abs(ry);
  auto [at, made] = arcs_.try_emplace({start, end, rx, ry});
  if (!made) return at->second;
  double from = start, to = end;
  // An arc from 270 to 90 becomes 270 to 450, passing through 0.
  if (to < from) to += 360;
  const double span = to - from;
  // A full circle of radius 10 gets 80 steps; the smallest arcs still get 8.
  const int steps = std::max(8, static_cast<int>(std::ceil((rx + ry) * 4 * span / 360.0)));
  ArcPoints& points = at->second;
  points.reserve(static_cast<size_t>(steps) + 1);
  for (int i = 0; i <= steps; ++i) {
    const double a = (from + span * i / steps) * std::numbers::pi / 180.0;
    points.emplace_back(static_cast<int>(std::lround(rx * std::cos(a))),
                        -static_cast<int>(std::lround(ry * std::sin(a))));
  }
  return points;
}

const std::vector<int>& EllipseTables::half_widths(int rx, int ry) {
  rx = std::abs(rx);
  ry = std::abs(ry);
  auto [at, made] = half_widths_.try_emplace({rx, ry});
  if (!made) return at->second;
  std::vector<int>& halves = at->second;
  halves.reserve(static_cast<size_t>(2 * ry + 1));
  for (int dy = -ry; dy <= ry; ++dy) {
    // With ry 0 the division would be 0 / 0; the single row gets the full rx.
    const double t = ry == 0 ? 0 : static_cast<double>(dy) / ry;
    halves.push_back(static_cast<int>(std::lround(rx * std::sqrt(std::max(0.0, 1 - t * t)))));
  }
  return halves;
}

EllipseTables& ellipse_tables() { return pc::current().state<EllipseTables>(); }
