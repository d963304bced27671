// A finger's tap beside a button counts as on it: the nearest button within the reach, in
// screen pixels whatever the picture's scale; taps inside a button or too far stay put.
#include "host/tap_snap.h"

#include <gtest/gtest.h>

#include "test_machine.h"

namespace {

TEST(TapSnap, ATapBesideAButtonIsOnTheNearestOne) {
  // Two letter buttons as the toolkit tells them (the pixels its hit test takes): A and B,
  // with the 6 pixels between them on neither.
  pc::ButtonTable buttons;
  const int a = 0, b = 0;
  buttons.shown(&a, {51, 406, 94, 429});
  buttons.shown(&b, {101, 406, 144, 429});
  constexpr double kTablet = 1.45;  // screen pixels a picture pixel, landscape 1024 x 768
  struct Case {
    double x, y, scale;
    int want_x, want_y;
    const char* what;
  };
  const Case cases[] = {
      {70.5, 417.5, kTablet, 70, 417, "inside A: where it is"},
      {51 - 4 / kTablet, 417.5, kTablet, 51, 417, "4 screen pixels left of A: on its edge"},
      {70.5, 406 - 4 / kTablet, kTablet, 70, 406, "4 screen pixels above A"},
      {94.9, 417.5, kTablet, 94, 417, "A's last pixel"},
      {96.0, 417.5, kTablet, 94, 417, "between A and B, nearer A"},
      {99.5, 417.5, kTablet, 101, 417, "between A and B, nearer B"},
      {51 - 4 / kTablet, 406 - 4 / kTablet, kTablet, 51, 406, "a corner's diagonal, 5.7 away"},
      {51 - 5 / kTablet, 406 - 5 / kTablet, kTablet, 47, 402, "a corner's diagonal, 7.1 away"},
      {46.0, 417.5, 1.0, 51, 417, "5 picture pixels away at scale 1: 5 screen pixels"},
      {46.0, 417.5, kTablet, 46, 417, "5 picture pixels away on the tablet: 7.25, too far"},
      {300.5, 200.5, kTablet, 300, 200, "far from every button"},
  };
  for (const Case& c : cases) {
    const host::PicturePoint p = host::snap_tap(buttons, c.x, c.y, c.scale);
    EXPECT_EQ(p.x, c.want_x) << c.what;
    EXPECT_EQ(p.y, c.want_y) << c.what;
  }
  const host::PicturePoint none = host::snap_tap(pc::ButtonTable{}, 48.2, 417.5, kTablet);
  EXPECT_EQ(none.x, 48) << "no buttons: where the finger is";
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
