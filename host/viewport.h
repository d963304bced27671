// Where the 640 x 480 picture stands in a host's output of any size: the largest 4:3 area
// that fits, centred, black around it. It is drawn "sharp bilinear": first enlarged by
// the largest whole factor with plain pixel copies, then the small rest with linear
// filtering, so that pixels stay crisp at any size and a smaller output still shows the
// whole picture.
#pragma once

namespace host {

struct Viewport {
  int x = 0, y = 0, width = 0, height = 0;  // in output pixels
  int whole_factor = 1;                     // the crisp enlargement before the linear step
  bool operator==(const Viewport&) const = default;
};

Viewport fit_picture(int output_width, int output_height);

struct PicturePoint {
  int x = 0, y = 0;
  bool operator==(const PicturePoint&) const = default;
};

// The picture pixel under an output position, measured in output pixels from the output's
// top left corner (the centre of output pixel n is n + 0.5); a position in the black border
// maps to the nearest edge pixel.
PicturePoint to_picture(const Viewport& view, double output_x, double output_y);

// The output position of the centre of picture pixel (x, y).
void from_picture(const Viewport& view, int x, int y, double& output_x, double& output_y);

}  // namespace host
