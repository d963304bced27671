#include "host/tap_snap.h"

#include <algorithm>
#include <cmath>

namespace host {

namespace {

// Distances this close are equal: a reach of exactly 6 screen pixels, worked out through a
// scale such as 1.45, comes out a hair over or under 6 depending on the side.
constexpr double kSameDistance = 1e-9;

bool on(const pc::ButtonRect& r, const PicturePoint& p) {
  return r.x1 <= p.x && p.x <= r.x2 && r.y1 <= p.y && p.y <= r.y2;
}

// How far the picture position (x, y) is from the button's edges, in picture pixels (0
// between them). The toolkit's hit test takes a pointer strictly between its widget's
// edges (x1 < x < x2), so the pixels the table holds run from one past the left edge to
// one before the right one: the edges are the lines at r.x1 - 1 and r.x2 + 1 (pixel n
// spans n to n + 1), and the button is as wide between them as the program made it.
double picture_distance(const pc::ButtonRect& r, double x, double y) {
  const double dx = std::max({0.0, (r.x1 - 1) - x, x - (r.x2 + 1)});
  const double dy = std::max({0.0, (r.y1 - 1) - y, y - (r.y2 + 1)});
  return std::hypot(dx, dy);
}

}  // namespace

PicturePoint snap_tap(const pc::ButtonTable& buttons, double x, double y, double screen_per_pixel,
                      double reach) {
  PicturePoint p{static_cast<int>(std::floor(x)), static_cast<int>(std::floor(y))};
  const pc::ButtonRect* nearest = nullptr;
  double nearest_distance = reach + kSameDistance;
  for (const pc::ButtonTable::Entry& e : buttons.entries()) {
    const pc::ButtonRect& r = e.rect;
    if (on(r, p)) return p;
    // Of two buttons within reach the nearer takes the tap; at the same distance, the first.
    const double distance = picture_distance(r, x, y) * screen_per_pixel;
    if (distance < nearest_distance - (nearest ? kSameDistance : 0)) {
      nearest = &r;
      nearest_distance = distance;
    }
  }
  if (nearest) {
    p.x = std::clamp(p.x, nearest->x1, nearest->x2);
    p.y = std::clamp(p.y, nearest->y1, nearest->y2);
  }
  return p;
}

}  // namespace host
