// A finger's tap beside a button counts as on it: the nearest button within the reach, in
// screen pixels whatever the picture's scale; taps inside a button or too far stay put.
#include "host/tap_snap.h"

#include <gtest/gtest.h>

#include <cmath>
#include <ostream>

#include "test_machine.h"

namespace host {
void PrintTo(const PicturePoint& p, std::ostream* out) { *out << "(" << p.x << ", " << p.y << ")"; }
}  // namespace host

namespace {

// A letter button as the toolkit tells it: the pixels its hit test takes, 51 to 94 and
// 406 to 429, for the widget placed at (50, 405), 45 x 25, whose edges are those lines.
constexpr pc::ButtonRect kA{51, 406, 94, 429};
constexpr double kTablet = 1.45;  // screen pixels a picture pixel, landscape 1024 x 768

// A tap 0 to 6.0 screen pixels from any edge of a button is on it, at its nearest pixel;
// one 6.1 away is where the finger is. The same on every side and at every scale.
TEST(TapSnap, ATapWithinSixScreenPixelsOfAnyEdgeIsOnTheButton) {
  pc::ButtonTable buttons;
  const int a = 0;
  buttons.shown(&a, kA);
  struct Side {
    const char* name;
    double edge_x, edge_y;  // a point on the edge, in picture pixels
    double out_x, out_y;    // the way out of the button
    host::PicturePoint on;  // the button's pixel a tap beside the edge there is on
  };
  const Side sides[] = {{"left", 50, 417.5, -1, 0, {51, 417}},
                        {"right", 95, 417.5, 1, 0, {94, 417}},
                        {"above", 72.5, 405, 0, -1, {72, 406}},
                        {"below", 72.5, 430, 0, 1, {72, 429}}};
  for (double scale : {1.0, kTablet})
    for (const Side& side : sides)
      for (double away : {0.0, 3.0, 5.5, 5.9, 6.0, 6.1}) {
        SCOPED_TRACE(testing::Message() << away << " px " << side.name << ", scale " << scale);
        const double x = side.edge_x + side.out_x * away / scale;
        const double y = side.edge_y + side.out_y * away / scale;
        const host::PicturePoint p = host::snap_tap(buttons, x, y, scale);
        const host::PicturePoint where_it_is{static_cast<int>(std::floor(x)),
                                             static_cast<int>(std::floor(y))};
        EXPECT_EQ(p, away <= 6.0 ? side.on : where_it_is);
      }
}

// Between two buttons the nearer edge takes the tap (at the same distance, the first
// button); inside a button, or far from all, a tap stays where it is.
TEST(TapSnap, ATapBetweenButtonsIsOnTheNearerOne) {
  // A; B beside it, 5 picture pixels from edge to edge; K under A, their edges touching.
  pc::ButtonTable buttons;
  const int a = 0, b = 0, k = 0;
  buttons.shown(&a, kA);
  buttons.shown(&b, {101, 406, 144, 429});
  buttons.shown(&k, {51, 431, 94, 454});
  struct Case {
    double x, y, scale;
    host::PicturePoint want;
    const char* what;
  };
  const Case cases[] = {
      {70.5, 417.5, kTablet, {70, 417}, "inside A: where it is"},
      {94.9, 417.5, kTablet, {94, 417}, "A's last pixel"},
      {95 + 3.5 / kTablet, 417.5, kTablet, {94, 417}, "3.5 screen px right of A, 3.75 left of B"},
      {100 - 3.5 / kTablet, 417.5, kTablet, {101, 417}, "3.5 screen px left of B, 3.75 right of A"},
      {97.0, 417.5, 1.0, {94, 417}, "2 screen px right of A, 3 left of B"},
      {98.0, 417.5, 1.0, {101, 417}, "3 screen px right of A, 2 left of B"},
      {97.5, 417.5, 1.0, {94, 417}, "half way: the first button"},
      {72.5, 430.0, kTablet, {72, 429}, "on the line A and K share: the first"},
      {72.5, 430.3, kTablet, {72, 431}, "just below that line: inside K's edges"},
      {50 - 4 / kTablet, 405 - 4 / kTablet, kTablet, {51, 406}, "A's corner, 5.7 away"},
      {50 - 5 / kTablet, 405 - 5 / kTablet, kTablet, {46, 401}, "A's corner, 7.1 away"},
      {300.5, 200.5, kTablet, {300, 200}, "far from every button"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(host::snap_tap(buttons, c.x, c.y, c.scale), c.want) << c.what;
  EXPECT_EQ(host::snap_tap(pc::ButtonTable{}, 48.2, 417.5, kTablet), (host::PicturePoint{48, 417}))
      << "no buttons: where the finger is";
}

// The table keeps one rectangle per button, in the order the buttons came, whatever order
// later updates come in; an empty rectangle takes the button out.
TEST(TapSnap, TheTableKeepsOneRectangleAButton) {
  pc::ButtonTable t;
  int a = 0, b = 0, c = 0;
  t.shown(&a, {0, 0, 9, 9});
  t.shown(&b, {20, 0, 29, 9});
  t.shown(&c, {40, 0, 49, 9});
  t.shown(&c, {40, 10, 49, 19});
  t.shown(&a, {0, 10, 9, 19});
  t.shown(&b, {20, 10, 20, 9});  // empty
  ASSERT_EQ(t.entries().size(), 2u);
  EXPECT_EQ(t.entries()[0].owner, &a);
  EXPECT_EQ(t.entries()[0].rect, (pc::ButtonRect{0, 10, 9, 19}));
  EXPECT_EQ(t.entries()[1].owner, &c);
  EXPECT_EQ(t.entries()[1].rect, (pc::ButtonRect{40, 10, 49, 19}));
  t.gone(&a);
  ASSERT_EQ(t.entries().size(), 1u);
  EXPECT_EQ(t.entries()[0].owner, &c);
}

}  // namespace
