#include "host/tap_snap.h"

#include <algorithm>
#include <cmath>

namespace host {

PicturePoint snap_tap(const pc::ButtonTable& buttons, double x, double y, double screen_per_pixel,
                      double reach) {
  PicturePoint p{static_cast<int>(std::floor(x)), static_cast<int>(std::floor(y))};
  const pc::ButtonRect* nearest = nullptr;
  double nearest_distance = reach;
  for (const pc::ButtonTable::Entry& e : buttons.entries()) {
    const pc::ButtonRect& r = e.rect;
    // How far the tap is from the button's pixels, in screen pixels (0 inside).
    const double dx = std::max({0.0, r.x1 - x, x - (r.x2 + 1)});
    const double dy = std::max({0.0, r.y1 - y, y - (r.y2 + 1)});
    const double distance = std::hypot(dx, dy) * screen_per_pixel;
    if (distance == 0) return p;
    if (distance <= nearest_distance) {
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
