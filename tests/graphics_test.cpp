// The drawing operations on a plain frame buffer: end points, inclusive edges, clipping,
// the fill pattern, ellipses and text.
#include "services/graphics.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "pc/fonts.h"
#include "test_machine.h"

namespace {

// Draws through the global graphics calls and reads the result back pixel by pixel from the test
// machine's screen. SetUp opens graphics mode before each test, and count tallies one colour over
// a rectangle whose four edges are included. Colour, fill and text style persist from call to
// call, so a test sets them before it draws. Tests that compare several drawings call
// open_graphics again to start from a blank screen.
class Graphics : public ::testing::Test {
 protected:
  void SetUp() override { m.open_graphics(); }
  int count(int x1, int y1, int x2, int y2, int colour) const {
    int n = 0;
    for (int y = y1; y <= y2; ++y)
      for (int x = x1; x <= x2; ++x) n += m.pixel(x, y) == colour;
    return n;
  }
  TestMachine m;
};

TEST_F(Graphics, LinesIncludeBothEndsAndClipAtTheEdges) {
  struct Case {
    int x1, y1, x2, y2;
    int expected_pixels;
  };
  // With both ends included a line lights its longer extent plus one: from 5,5 to 15,15 that is 15
  // - 5 + 1 = 11.
  const Case cases[] = {
      {10, 10, 29, 10, 20},    // horizontal, both ends
      {10, 10, 10, 20, 11},    // vertical
      {5, 5, 15, 15, 11},      // diagonal
      {7, 7, 7, 7, 1},         // a point
      {-100, 0, 700, 0, 640},  // clipped to the screen's columns 0..639
      {639, -50, 639, 600, 480},
  };
  for (const Case& c : cases) {
    // Clears the previous case's line, which the whole-screen count below would otherwise add in.
    m.open_graphics();
    setcolor(WHITE);
    line(c.x1, c.y1, c.x2, c.y2);
    EXPECT_EQ(count(0, 0, 639, 479, WHITE), c.expected_pixels)
        << c.x1 << "," << c.y1 << " " << c.x2 << "," << c.y2;
    // A clipped line has ends off the screen, where there is no pixel to read, so its count alone
    // checks it.
    if (c.x1 >= 0 && c.x2 < 640 && c.y1 >= 0 && c.y2 < 480) {
      EXPECT_EQ(m.pixel(c.x1, c.y1), WHITE);
      EXPECT_EQ(m.pixel(c.x2, c.y2), WHITE);
    }
  }
}

TEST_F(Graphics, OnlyTheLowFourBitsOfAColourReachTheScreen) {
  // The low four bits of 25 are 9, of 26 are 10 and of 20 are 4, for line, point and fill alike.
  setcolor(16 + 9);
  putpixel(3, 3, 26);
  line(0, 0, 0, 0);
  EXPECT_EQ(m.pixel(0, 0), 9);
  EXPECT_EQ(m.pixel(3, 3), 10);
  setfillstyle(SOLID_FILL, 20);
  bar(5, 5, 6, 6);
  EXPECT_EQ(m.pixel(6, 6), 4);
}

TEST_F(Graphics, BarFillsBothCornersWithoutOutline) {
  setcolor(RED);
  setfillstyle(SOLID_FILL, GREEN);
  bar(10, 10, 29, 19);
  EXPECT_EQ(count(10, 10, 29, 19, GREEN), 200);
  // The same 20 x 10 = 200 over the whole screen shows that nothing spilled outside the corners.
  EXPECT_EQ(count(0, 0, 639, 479, GREEN), 200);
  EXPECT_EQ(count(0, 0, 639, 479, RED), 0);
  bar(630, 470, 700, 500);  // clipped, no wrap
  // Only columns 630 to 639 and rows 470 to 479 are on the screen, 10 x 10 pixels.
  EXPECT_EQ(count(630, 470, 639, 479, GREEN), 100);
}

TEST_F(Graphics, CloseDotPatternIsAnchoredToTheScreen) {
  // One byte a row, leftmost pixel in the high bit: 0x88 lights columns 0 and 4 of each eight,
  // 0x22 columns 2 and 6.
  const unsigned char rows[8] = {0x88, 0x00, 0x22, 0x00, 0x88, 0x00, 0x22, 0x00};
  // Row 20 % 8 = 4 is 0x88 and column 20 % 8 = 4 is a set bit, so this dot must turn blue.
  putpixel(20, 20, YELLOW);
  setfillstyle(CLOSE_DOT_FILL, BLUE);
  // The corner is off the multiples of 8 on purpose: a pattern started at the corner would light
  // 13,5, where the screen's row 5 is empty.
  bar(13, 5, 40, 30);
  for (int y = 5; y <= 30; ++y)
    for (int x = 13; x <= 40; ++x) {
      int want = (rows[y % 8] >> (7 - x % 8)) & 1 ? BLUE : BLACK;
      ASSERT_EQ(m.pixel(x, y), want) << x << "," << y;
    }
}

TEST_F(Graphics, EllipseArcsRunAnticlockwiseFromThreeOClock) {
  setcolor(WHITE);
  ellipse(100, 100, 180, 0, 30, 10);  // end below start: on through 360, the lower half
  // Subtracting row 99 leaves rows 60 to 98, which must be empty; the row next to the centre may
  // hold the arc's ends.
  EXPECT_EQ(count(60, 60, 140, 99, WHITE) - count(60, 99, 140, 99, WHITE), 0);
  EXPECT_GT(count(60, 101, 140, 140, WHITE), 40);
  EXPECT_EQ(m.pixel(100, 110), WHITE);
  EXPECT_EQ(m.pixel(70, 100), WHITE);
  EXPECT_EQ(m.pixel(130, 100), WHITE);
}

TEST_F(Graphics, FillellipseWithANegativeRadiusDrawsItsMagnitude) {
  setcolor(BLACK);
  setfillstyle(SOLID_FILL, CYAN);
  fillellipse(100, 100, -15, 5);
  // Copies the whole screen, since reopening graphics clears it before the second ellipse.
  std::vector<int> negative(m.machine.vga.pixels().begin(), m.machine.vga.pixels().end());
  m.open_graphics();
  setcolor(BLACK);
  setfillstyle(SOLID_FILL, CYAN);
  fillellipse(100, 100, 15, 5);
  std::vector<int> positive(m.machine.vga.pixels().begin(), m.machine.vga.pixels().end());
  EXPECT_EQ(negative, positive);
  EXPECT_EQ(m.pixel(100, 100), CYAN);
  EXPECT_EQ(m.pixel(86, 100), CYAN);
  EXPECT_EQ(m.pixel(117, 100), BLACK) << "nothing beyond the radius";
}

TEST_F(Graphics, FillpolyFillsAndOutlines) {
  setcolor(RED);
  setfillstyle(SOLID_FILL, WHITE);
  // Pairs of x and y, so the count passed is 3 points, not 6 numbers; the last point joins the
  // first without being repeated.
  const int tail[] = {550, 425, 600, 460, 575, 425};
  fillpoly(3, tail);
  EXPECT_EQ(m.pixel(575, 430), WHITE);
  EXPECT_EQ(m.pixel(600, 460), RED);
  EXPECT_EQ(m.pixel(550, 425), RED);
  // At column 560 the long edge is at row 425 + 10 * 35 / 50 = 432, so row 455 lies below the
  // triangle.
  EXPECT_EQ(m.pixel(560, 455), BLACK);
}

TEST_F(Graphics, Bar3dOutlinesItsFaceAndDrawsItsSide) {
  setcolor(BLACK);
  setfillstyle(SOLID_FILL, WHITE);
  bar3d(120, 150, 199, 170, 1, 0);
  EXPECT_EQ(m.pixel(120, 150), BLACK);
  EXPECT_EQ(m.pixel(199, 170), BLACK);
  EXPECT_EQ(m.pixel(150, 160), WHITE);
  EXPECT_EQ(m.pixel(200, 160), BLACK) << "the side, one pixel deep";
}

TEST_F(Graphics, DefaultFontUsesTheConsoleGlyphsScaledBySize) {
  setcolor(WHITE);
  outtextxy(100, 50, "\xA4");  // ñ
  // The character's code indexes the table; each byte is a row, with 0x80 its leftmost pixel.
  const uint8_t* glyph = fonts::kVga8x8[0xA4];
  int lit = 0;
  for (int r = 0; r < 8; ++r)
    for (int c = 0; c < 8; ++c) {
      bool on = glyph[r] & (0x80 >> c);
      ASSERT_EQ(m.pixel(100 + c, 50 + r) == WHITE, on) << r << "," << c;
      lit += on;
    }
  EXPECT_GT(lit, 10);
  settextstyle(DEFAULT_FONT, HORIZ_DIR, 2);
  outtextxy(200, 50, "\xA4");
  // At size 2 each lit pixel becomes a 2 x 2 block, hence four times as many in a 16 x 16 box.
  EXPECT_EQ(count(200, 50, 215, 65, WHITE), 4 * lit);
  EXPECT_EQ(count(0, 66, 639, 479, WHITE), 0);
}

TEST_F(Graphics, VerticalTextTurnsAQuarterAnticlockwise) {
  setcolor(WHITE);
  settextstyle(DEFAULT_FONT, VERT_DIR, 1);
  outtextxy(100, 100, "AB");
  // Two 8-pixel characters run up 16 rows, 85 to 100, and stay 8 columns wide.
  EXPECT_EQ(count(100, 85, 107, 100, WHITE) > 0, true);
  EXPECT_EQ(count(101, 101, 639, 479, WHITE), 0) << "it runs upward from the point";
  EXPECT_EQ(count(108, 0, 639, 479, WHITE), 0);
}

// Pixels a stroked text lights in a box, for one character.
int stroked(TestMachine& m, const char* text, int size) {
  // A blank screen makes the count belong to this text alone; the text stays on the screen for the
  // caller to inspect.
  m.open_graphics();
  setcolor(WHITE);
  settextstyle(SMALL_FONT, HORIZ_DIR, size);
  outtextxy(100, 100, text);
  int n = 0;
  for (int y = 80; y < 140; ++y)
    for (int x = 90; x < 160; ++x) n += m.pixel(x, y) == WHITE;
  return n;
}

TEST_F(Graphics, StrokedSmallFontShowsSpanishLettersAndSigns) {
  // Each composed letter draws its base and a mark of its own.
  const std::pair<const char*, const char*> composed[] = {
      {"\xA4", "n"}, {"\xA5", "N"}, {"\xA0", "a"}, {"\x82", "e"}, {"\xA1", "i"},
      {"\xA2", "o"}, {"\xA3", "u"}, {"\x81", "u"}, {"\xA8", "?"}, {"\xAD", "!"}};
  for (const auto& [letter, base] : composed) {
    int with = stroked(m, letter, 4);
    EXPECT_GT(with, 0) << static_cast<int>(static_cast<unsigned char>(letter[0]));
    // The inverted signs are left out because turning a sign over need not change how many pixels
    // it lights.
    if (std::string(letter) != "\xA8" && std::string(letter) != "\xAD") {
      EXPECT_NE(with, stroked(m, base, 4))
          << static_cast<int>(static_cast<unsigned char>(letter[0]));
    }
  }
  // ¿ hangs below where ? stands.
  stroked(m, "\xA8", 4);
  // Reads the sign that the last stroked call left on the screen.
  int low = 0;
  for (int y = 106; y < 120; ++y)
    for (int x = 95; x < 115; ++x) low += m.pixel(x, y) == WHITE;
  EXPECT_GT(low, 0);
  EXPECT_GT(stroked(m, "\xDB", 4), 50) << "the full block is filled";
}

TEST_F(Graphics, SmallFontAtSizeFourIsAboutSixPixelsACharacter) {
  setcolor(WHITE);
  settextstyle(SMALL_FONT, HORIZ_DIR, 4);
  outtextxy(100, 100, "Seleccione");
  int right = 0;
  for (int y = 90; y < 130; ++y)
    for (int x = 100; x < 200; ++x)
      if (m.pixel(x, y) == WHITE) right = std::max(right, x);
  // Ten characters at about six pixels reach some 60 columns; the bounds allow 4.5 to 7.5 each.
  EXPECT_GE(right - 100, 45);
  EXPECT_LE(right - 100, 75);
}

TEST_F(Graphics, InitgraphResetsTheDrawingState) {
  setcolor(RED);
  setfillstyle(CLOSE_DOT_FILL, GREEN);
  settextstyle(SMALL_FONT, VERT_DIR, 7);
  fillsettingstype fill;
  // Reading the settings back proves they had really changed, so the defaults seen after initgraph
  // come from the reset.
  getfillsettings(&fill);
  EXPECT_EQ(fill.pattern, CLOSE_DOT_FILL);
  EXPECT_EQ(fill.color, GREEN);
  textsettingstype text;
  gettextsettings(&text);
  EXPECT_EQ(text.font, SMALL_FONT);
  EXPECT_EQ(text.direction, VERT_DIR);
  EXPECT_EQ(text.charsize, 7);
  putpixel(1, 1, 5);
  int driver = DETECT, mode = -1;
  initgraph(&driver, &mode, "");
  EXPECT_EQ(driver, VGA);
  EXPECT_EQ(mode, VGAHI);
  EXPECT_EQ(m.pixel(1, 1), 0);
  line(0, 0, 0, 0);
  bar(5, 5, 5, 5);
  EXPECT_EQ(m.pixel(0, 0), WHITE);
  EXPECT_EQ(m.pixel(5, 5), WHITE) << "solid fill in white";
  outtextxy(20, 20, "A");
  EXPECT_GT(count(20, 20, 27, 27, WHITE), 10) << "DEFAULT_FONT, horizontal, size 1";
  // The line and bar above lie in columns and rows below 28, outside both areas, so only a
  // misplaced or larger letter could light them.
  EXPECT_EQ(count(28, 0, 639, 479, WHITE) + count(0, 28, 27, 479, WHITE), 0);
}

}  // namespace
