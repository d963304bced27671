// A finger is wider than the letter buttons it aims at, and a child's tap often lands just
// beside one. A tap (touch input only; a mouse click is never moved) that lands within
// kTapReach screen pixels of a button's edge, on any side, counts as on it: the pointer
// goes to the nearest pixel of the nearest such button, from the machine's table of the
// program's buttons. The edges are the widget's own (those its hit test compares the
// pointer with), measured where the finger is, not in whole pixels.
#pragma once

#include "host/viewport.h"
#include "pc/button_table.h"

namespace host {

// In screen pixels (CSS pixels on the page, window points in the window), exactly: a tap
// 6.0 away is on the button, one 6.1 away is not. Between the edges of two letter buttons
// side by side there are 5 picture pixels, about 7 screen pixels on a tablet: every tap
// there is on the nearer of the two, while a tap meant for the list area, or beside a
// drop-down list to close it, still lands where the finger was.
constexpr double kTapReach = 6.0;

// The picture pixel a tap at the picture position (x, y) (in picture pixels, fractional:
// pixel n spans n to n + 1) is on, where the picture is shown at `screen_per_pixel` screen
// pixels per picture pixel.
PicturePoint snap_tap(const pc::ButtonTable& buttons, double x, double y, double screen_per_pixel,
                      double reach = kTapReach);

}  // namespace host
