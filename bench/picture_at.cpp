// Where a picture pixel is in a window, by the rule the program lays the picture out with
// (host::fit_picture), so that a script driving the window points where the program
// draws: the output position of the centre of picture pixel (PX, PY) in a window of
// WIDTH x HEIGHT pixels, in whole pixels (rounded down), "X Y".
// usage: picture_at WIDTH HEIGHT PX PY
#include <cstdio>
#include <cstdlib>

#include "host/viewport.h"

int main(int argc, char** argv) {
  if (argc != 5) {
    std::fprintf(stderr, "usage: picture_at WIDTH HEIGHT PX PY\n");
    return 2;
  }
  const host::Viewport view = host::fit_picture(std::atoi(argv[1]), std::atoi(argv[2]));
  double x = 0, y = 0;
  host::from_picture(view, std::atoi(argv[3]), std::atoi(argv[4]), x, y);
  std::printf("%d %d\n", static_cast<int>(x), static_cast<int>(y));
  return 0;
}
