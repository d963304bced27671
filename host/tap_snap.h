// A finger is wider than the letter buttons it aims at, and a child's tap often lands just
// beside one. A tap (touch input only; a mouse click is never moved) that lands within
// kTapReach screen pixels of a button counts as on it: the pointer goes to the nearest
// pixel of the nearest such button, from the machine's table of the program's buttons.
#pragma once

#include "host/viewport.h"
#include "pc/button_table.h"

namespace host {

// In screen pixels (CSS pixels on the page, window points in the window). Between two
// letter buttons there are 6 picture pixels that belong to neither, about 9 screen pixels
// on a tablet: within 6 of the nearer edge, every tap there is on one of the two, while a
// tap meant for the list area, or beside a drop-down list to close it, still lands where
// the finger was.
constexpr double kTapReach = 6.0;

// The picture pixel a tap at the picture position (x, y) (in picture pixels, fractional:
// pixel n spans n to n + 1) is on, where the picture is shown at `screen_per_pixel` screen
// pixels per picture pixel.
PicturePoint snap_tap(const pc::ButtonTable& buttons, double x, double y, double screen_per_pixel,
                      double reach = kTapReach);

}  // namespace host
