// The picture's size in the page by the rule every host draws it with (host::fit_picture):
// for an area of `width` x `height` device pixels, the width of the largest 4:3 picture of
// whole pixels (its height is three quarters of it, 0 when none fits) and the whole factor
// it is enlarged by before the browser smooths the rest of the way.
#include <emscripten.h>

#include "host/viewport.h"

extern "C" {
EMSCRIPTEN_KEEPALIVE int web_fit_width(int width, int height) {
  return host::fit_picture(width, height).width;
}
EMSCRIPTEN_KEEPALIVE int web_fit_factor(int width, int height) {
  return host::fit_picture(width, height).whole_factor;
}
}
