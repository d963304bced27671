/*
 * Fits the picture into an output and converts positions both ways through the resulting Viewport.
 * An output too small for a 4 x 3 area gives a Viewport of zero size, which to_picture answers
 * with pixel (0, 0).
 */
#include "host/viewport.h"

#include <algorithm>
#include <cmath>

#include "host/frame.h"

namespace host {

Viewport fit_picture(int output_width, int output_height) {
  Viewport v;
  if (output_width <= 0 || output_height <= 0) return v;
  // The widest 4:3 rectangle of whole pixels: 4n x 3n.
  int n = std::min(output_width / 4, output_height / 3);
  if (n == 0) return v;
  // For 1000 x 700, n is min(250, 233) = 233: a 932 x 699 area at x = 34, y = 0.
  v.width = 4 * n;
  v.height = 3 * n;
  v.x = (output_width - v.width) / 2;
  v.y = (output_height - v.height) / 2;
  // Stays 1 when the area is smaller than the picture, where the division gives 0.
  v.whole_factor = std::max(1, std::min(v.width / kFrameWidth, v.height / kFrameHeight));
  return v;
}

PicturePoint to_picture(const Viewport& view, double output_x, double output_y) {
  if (view.width <= 0 || view.height <= 0) return {};
  auto along = [](double at, int start, int length, int pixels) {
    int p = static_cast<int>(std::floor((at - start) * pixels / length));
    return std::clamp(p, 0, pixels - 1);
  };
  return {along(output_x, view.x, view.width, kFrameWidth),
          along(output_y, view.y, view.height, kFrameHeight)};
}

void from_picture(const Viewport& view, int x, int y, double& output_x, double& output_y) {
  output_x = view.x + (x + 0.5) * view.width / kFrameWidth;
  output_y = view.y + (y + 0.5) * view.height / kFrameHeight;
}

}  // namespace host
