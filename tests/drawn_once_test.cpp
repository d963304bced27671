// Shapes and pictures made once and painted again: each must give the very pixels of the
// drawing it stands for, at every size and place, clipped at the screen's edges, over
// whatever the screen held.
#include "services/drawn_once.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <numbers>
#include <utility>
#include <vector>

#include "lists/nodo.h"
#include "pc/machine.h"
#include "services/graphics.h"
#include "services/shape_stamp.h"
#include "test_machine.h"
#include "toolkit/boton.h"

namespace {

using Screen = std::vector<uint8_t>;

class DrawnOnce : public ::testing::Test {
 protected:
  void SetUp() override {
    m.open_graphics();
    background = scribble(1);
  }
  // A screen of every colour in an uneven weave, so that a pixel painted where it should
  // not be, or left where it should be painted, shows.
  static Screen scribble(int seed) {
    Screen s(640 * 480);
    for (int y = 0; y < 480; ++y)
      for (int x = 0; x < 640; ++x)
        s[y * 640 + x] = static_cast<uint8_t>((x * 7 + y * seed) / 5 % 16);
    return s;
  }
  // The screen of the machine bound now.
  static void show(const Screen& s) { pc::current().vga.put_block(0, 0, 640, 480, s.data()); }
  static Screen shown() {
    const auto& pixels = pc::current().vga.pixels();
    return {pixels.begin(), pixels.end()};
  }

  TestMachine m;
  Screen background;
};

// Radii (negative ones drawn by their magnitudes) and centres, the last ones over each
// edge of the screen and beyond a corner.
constexpr int kXRadii[] = {-15, 0, 1, 2, 5, 15, 50};
constexpr int kYRadii[] = {0, 1, 3, 5, 20};
constexpr std::pair<int, int> kCentres[] = {{320, 240}, {2, 200}, {637, 100}, {300, 1},
                                            {100, 478}, {-4, -2}, {645, 484}};

// The arc as the drawing computed it before it kept tables: points by sine and cosine,
// joined by lines.
void computed_arc(int cx, int cy, int start, int end, int rx, int ry) {
  rx = std::abs(rx);
  ry = std::abs(ry);
  double from = start, to = end;
  if (to < from) to += 360;
  const double span = to - from;
  const int steps = std::max(8, static_cast<int>(std::ceil((rx + ry) * 4 * span / 360.0)));
  std::vector<std::pair<int, int>> points;
  for (int i = 0; i <= steps; ++i) {
    const double a = (from + span * i / steps) * std::numbers::pi / 180.0;
    points.emplace_back(cx + static_cast<int>(std::lround(rx * std::cos(a))),
                        cy - static_cast<int>(std::lround(ry * std::sin(a))));
  }
  for (size_t i = 1; i < points.size(); ++i)
    line(points[i - 1].first, points[i - 1].second, points[i].first, points[i].second);
}

void computed_fill(int cx, int cy, int rx, int ry) {
  rx = std::abs(rx);
  ry = std::abs(ry);
  for (int dy = -ry; dy <= ry; ++dy) {
    const double t = ry == 0 ? 0 : static_cast<double>(dy) / ry;
    const int half = static_cast<int>(std::lround(rx * std::sqrt(std::max(0.0, 1 - t * t))));
    bar(cx - half, cy + dy, cx + half, cy + dy);
  }
  computed_arc(cx, cy, 0, 360, rx, ry);
}

TEST_F(DrawnOnce, EllipsesFromTablesMatchTheirComputedPoints) {
  // One run for every case, so that a table made for one shape and used for another shows.
  for (int rx : kXRadii)
    for (int ry : kYRadii)
      for (auto [x, y] : kCentres) {
        setfillstyle(SOLID_FILL, YELLOW);
        setcolor(RED);
        show(background);
        fillellipse(x, y, rx, ry);
        ellipse(x, y, 45, 300, rx, ry);
        const Screen tables = shown();
        show(background);
        computed_fill(x, y, rx, ry);
        computed_arc(x, y, 45, 300, rx, ry);
        ASSERT_EQ(tables, shown()) << "radii " << rx << ", " << ry << " at " << x << ", " << y;
      }
}

// The round face as a button draws it: filled, outlined in the current colour, then its
// upper and lower rim; the stamp's layers in that order.
TEST_F(DrawnOnce, StampedFacesMatchTheirDrawingCalls) {
  struct Colours {
    int fill, outline, upper, lower;
  };
  // Four colours apart, and all but the outline alike (runs of one colour joined).
  const Colours looks[] = {{LIGHTGRAY, GREEN, WHITE, DARKGRAY}, {CYAN, MAGENTA, CYAN, CYAN}};
  for (int rx : kXRadii)
    for (int ry : kYRadii) {
      ShapeStamp stamp;
      stamp.fill_ellipse(rx, ry, 0);
      stamp.arc(0, 360, rx, ry, 1);
      stamp.arc(0, 180, rx, ry, 2);
      stamp.arc(180, 0, rx, ry, 3);
      stamp.pixel(-3, 0, 1);
      stamp.pixel(std::abs(rx) + 2, 0, 3);  // apart from the face by one pixel
      stamp.finish();
      for (const Colours& c : looks)
        for (auto [x, y] : kCentres) {
          show(background);
          setfillstyle(SOLID_FILL, c.fill);
          setcolor(c.outline);
          fillellipse(x, y, rx, ry);
          setcolor(c.upper);
          ellipse(x, y, 0, 180, rx, ry);
          setcolor(c.lower);
          ellipse(x, y, 180, 0, rx, ry);
          putpixel(x - 3, y, c.outline);
          putpixel(x + std::abs(rx) + 2, y, c.lower);
          const Screen drawn = shown();
          show(background);
          const int layers[] = {c.fill, c.outline, c.upper, c.lower};
          stamp.paint(x, y, layers);
          ASSERT_EQ(drawn, shown()) << "radii " << rx << ", " << ry << " at " << x << ", " << y;
        }
    }
}

TEST_F(DrawnOnce, ALampRepaintedAloneShowsWhatAWholeRepaintWould) {
  ScratchDir dir;
  botoncir b;
  b.inicializar(50, 405, 45, 25, 4, "A", "", nullptr, nullptr);
  struct Case {
    const char* what;
    void (*between)(botoncir&);  // done after the button's last drawing, before the lamp
  };
  const Case cases[] = {
      {"nothing since", [](botoncir&) {}},
      {"the caption drawn over", [](botoncir&) { bar(60, 410, 80, 420); }},
      {"the back colour changed", [](botoncir& b) { b.fondo = RED; }},
      {"the look changed", [](botoncir& b) { b.valor = 1; }},
      {"the outline colour changed", [](botoncir&) { setcolor(GREEN); }},
  };
  for (const Case& c : cases) {
    show(background);
    b.fondo = LIGHTGRAY;
    b.valor = 0;
    setcolor(MAGENTA);
    b.dibuja();
    setfillstyle(SOLID_FILL, BLACK);
    c.between(b);
    b.colorled(YELLOW);
    const Screen lamp = shown();
    const int colour_after = getcolor();
    // The same button drawn whole on the same screen from the same settings.
    show(background);
    setcolor(MAGENTA);
    b.dibuja();
    setfillstyle(SOLID_FILL, BLACK);
    c.between(b);
    b.dibuja();
    EXPECT_EQ(lamp, shown()) << c.what;
    EXPECT_EQ(colour_after, getcolor()) << c.what;
  }
  EXPECT_EQ(m.pixel(65, 413), YELLOW);
}

TEST_F(DrawnOnce, TheListBackdropIsTheSamePictureOverAnyScreen) {
  show(background);
  limpia_area_lista();  // drawn
  const Screen first = shown();
  EXPECT_EQ(getcolor(), BLUE);
  const Screen other = scribble(3);
  show(other);
  setcolor(WHITE);
  limpia_area_lista();  // copied back
  const Screen copied = shown();
  EXPECT_EQ(getcolor(), BLUE) << "the settings the drawing leaves";
  // Drawn afresh in a run of its own over the same screen.
  TestMachine fresh;
  fresh.open_graphics();
  show(other);
  limpia_area_lista();
  EXPECT_EQ(copied, shown()) << "nothing outside the area painted, nothing inside left";
  for (int y = kAreaTop; y <= kAreaBottom; ++y)
    ASSERT_TRUE(std::equal(first.begin() + y * 640, first.begin() + y * 640 + 640,
                           copied.begin() + y * 640))
        << "row " << y;
}

TEST_F(DrawnOnce, KeptTextsRepaintTheirPixelsInTheColourOfTheMoment) {
  for (uint8_t& p : background)
    if (p == WHITE) p = BLACK;  // white only where the text is
  settextstyle(SMALL_FONT, HORIZ_DIR, 4);
  // Two places on one row for one text, one of them over the left edge, in turn.
  const std::pair<int, int> places[] = {{200, 100}, {-7, 100}, {200, 100}, {-7, 100}};
  for (auto [x, y] : places) {
    show(background);
    setcolor(WHITE);
    outtextxy(x, y, "0x14h");
    const Screen white = shown();
    setcolor(RED);
    outtextxy(x, y, "0x14h");
    const Screen red = shown();
    int covered = 0;
    for (size_t i = 0; i < white.size(); ++i) {
      const bool text = white[i] == WHITE;
      covered += text;
      ASSERT_EQ(red[i], text ? uint8_t{RED} : background[i]) << x << ", " << y;
    }
    EXPECT_GT(covered, 20) << x << ", " << y;
    EXPECT_TRUE(m.shows_text(x, y, SMALL_FONT, 4, RED, "0x14h")) << x << ", " << y;
  }
}

}  // namespace
