/*
 * Records drawing operations as layered pixel marks, joins them into horizontal runs and paints
 * those runs at a chosen place. The recording calls append to marks_, finish() turns marks_ into
 * runs_, and shows() and paint() read runs_ alone, so they find nothing before finish() has been
 * called. Offsets stay relative to the centre until paint() adds its position.
 */
#include "services/shape_stamp.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "pc/machine.h"
#include "services/ellipse_tables.h"
#include "services/line_trace.h"

void ShapeStamp::fill_ellipse(int rx, int ry, int layer) {
  rx = std::abs(rx);
  ry = std::abs(ry);
  const std::vector<int>& halves = ellipse_tables().half_widths(rx, ry);
  for (int dy = -ry; dy <= ry; ++dy) {
    // The table starts at the top row, so dy is shifted by ry: with ry 5, row -5 reads entry 0 and
    // the centre row reads entry 5.
    const int half = halves[static_cast<size_t>(dy + ry)];
    for (int dx = -half; dx <= half; ++dx) pixel(dx, dy, layer);
  }
}

void ShapeStamp::arc(int start, int end, int rx, int ry, int layer) {
  const ArcPoints& points = ellipse_tables().arc(start, end, rx, ry);
  auto plot = [&](int x, int y) { pixel(x, y, layer); };
  for (size_t i = 1; i < points.size(); ++i)
    trace_line(points[i - 1].first, points[i - 1].second, points[i].first, points[i].second, plot);
  // A single point makes no pair for the loop above, so it is plotted by itself.
  if (points.size() == 1) plot(points[0].first, points[0].second);
}

void ShapeStamp::pixel(int dx, int dy, int layer) {
  marks_.push_back(
      {static_cast<int16_t>(dx), static_cast<int16_t>(dy), static_cast<uint8_t>(layer)});
}

// Earlier runs are dropped at the start and the marks at the end, so recording again and finishing
// replaces the shape instead of adding to it.
void ShapeStamp::finish() {
  runs_.clear();
  if (marks_.empty()) return;
  int left = marks_[0].dx, right = left, top = marks_[0].dy, bottom = top;
  for (const Mark& m : marks_) {
    left = std::min<int>(left, m.dx);
    right = std::max<int>(right, m.dx);
    top = std::min<int>(top, m.dy);
    bottom = std::max<int>(bottom, m.dy);
  }
  const int width = right - left + 1;
  // Layers are 0 to 255, so -1 cannot be mistaken for one.
  constexpr int kNone = -1;
  std::vector<int> grid(static_cast<size_t>(width) * (bottom - top + 1), kNone);
  // Marks are written in drawing order, so where two fall on one cell the later layer remains.
  for (const Mark& m : marks_)
    grid[static_cast<size_t>(m.dy - top) * width + (m.dx - left)] = m.layer;
  for (int row = 0; row <= bottom - top; ++row) {
    const int* cells = &grid[static_cast<size_t>(row) * width];
    for (int c = 0; c < width;) {
      if (cells[c] == kNone) {
        ++c;
        continue;
      }
      int end = c;
      while (end + 1 < width && cells[end + 1] == cells[c]) ++end;
      runs_.push_back({static_cast<int16_t>(row + top), static_cast<int16_t>(c + left),
                       static_cast<int16_t>(end + left), static_cast<uint8_t>(cells[c])});
      c = end + 1;
    }
  }
  marks_.clear();
  marks_.shrink_to_fit();
}

bool ShapeStamp::shows(int layer) const {
  return std::any_of(runs_.begin(), runs_.end(),
                     [layer](const Run& r) { return r.layer == layer; });
}

// The layer indexes colours without a check, so the span must have an entry for every layer that
// occurs in the runs.
void ShapeStamp::paint(int x, int y, std::span<const int> colours) const {
  pc::Vga& screen = pc::current().vga;
  for (size_t i = 0; i < runs_.size();) {
    const Run& run = runs_[i];
    const int colour = colours[run.layer] & 0x0F;
    // Touching runs of one row that come out in the same colour are one span.
    int last = run.dx2;
    size_t next = i + 1;
    // Runs at 3-5 and 6-9 in one colour become the span 3-9; a run starting at 7 would leave a gap
    // and begin a new span.
    while (next < runs_.size() && runs_[next].dy == run.dy && runs_[next].dx1 == last + 1 &&
           (colours[runs_[next].layer] & 0x0F) == colour)
      last = runs_[next++].dx2;
    screen.fill_span(y + run.dy, x + run.dx1, x + last, 0xFF, colour);
    i = next;
  }
}
