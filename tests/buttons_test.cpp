// Button records and faces: numbering, set-up, handlers, bevels, icon places, the lamp.
#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <string>

#include "services/graphics.h"
#include "test_machine.h"
#include "toolkit/boton.h"

namespace {

const char* answer_x(cboton&) { return "x"; }
const char* answer_y(cboton&) { return "y"; }

// Numbers come from how many buttons are alive, not from a running serial, so a number can be
// given out twice.
TEST(Cboton, NumbersFollowTheButtonsAlive) {
  // Numbers are checked relative to this starting value, so the test does not need the counter to
  // be at zero.
  int next = classconta;
  auto* a = new cboton;
  EXPECT_EQ(a->num, next);
  EXPECT_EQ(a->index, next);
  EXPECT_EQ(std::string(a->caption_), "Command" + std::to_string(next));
  {
    cboton b;
    EXPECT_EQ(b.num, next + 1);
  }
  // b has left its scope, so c gets the next + 1 that b had.
  cboton c;
  EXPECT_EQ(c.num, next + 1) << "one lower after a button is gone";
  delete a;
  // With a deleted the count falls by one, and d gets next + 1 while c still holds it.
  cboton d;
  EXPECT_EQ(d.num, next + 1) << "which may be the number of a button alive";
}

// Only the first ini() sets place and texts; a later one can still change the handler.
TEST(Cboton, SetUpOnceAndHandlers) {
  cboton plain;
  plain.ini(1, 2, 30, 40, "uno", "x.icc");
  EXPECT_STREQ(plain.hacer(), "s") << "no handler: accepted";
  plain.ini(5, 5, 9, 9, "dos", "y.icc");
  // 31 is the first set-up's x of 1 plus its width of 30; the second would have given 14.
  EXPECT_EQ(plain.coord.x2, 31);
  EXPECT_STREQ(plain.caption_, "uno");

  cboton handled;
  handled.ini(10, 10, 20, 20, "tres", "", answer_x);
  EXPECT_STREQ(handled.hacer(), "x");
  handled.ini(99, 99, 1, 1, "otro", "", answer_y);
  EXPECT_STREQ(handled.hacer(), "y") << "a later set-up replaces the handler only";
  EXPECT_EQ(handled.coord.x1, 10);
  EXPECT_STREQ(handled.caption_, "tres");
}

// Each field keeps a fixed number of characters, 99 for caption and tag and 13 for the icon name,
// however long the text given.
TEST(Cboton, LongTextsAreCutToTheirFields) {
  cboton b;
  std::string long_text(300, 'L');
  b.ini(0, 0, 10, 10, long_text.c_str(), long_text.c_str());
  EXPECT_EQ(std::strlen(b.caption_), 99u);
  EXPECT_EQ(std::strlen(b.icon), 13u);
  b.settag(long_text.c_str());
  EXPECT_EQ(std::strlen(b.tag), 99u);
}

class Faces : public ::testing::Test {
 protected:
  // Paints the whole screen blue so that a pixel the button did not touch can be told apart. Tests
  // also call it midway to wipe what an earlier drawing left.
  void SetUp() override {
    m.open_graphics();
    setfillstyle(SOLID_FILL, BLUE);
    bar(0, 0, 639, 479);
  }
  // Declared before the machine, so the directory is made first and outlives it.
  ScratchDir dir;
  TestMachine m;
};

TEST_F(Faces, RectangularBevelOfTheRaisedLook) {
  boton b;
  b.inicializar(10, 10, 20, 10, "", "");
  b.pulsado(0);
  // Covers one pixel beyond the button on every side, which also proves that nothing is drawn
  // outside 10-30 by 10-20.
  for (int y = 9; y <= 21; ++y)
    for (int x = 9; x <= 31; ++x) {
      int want = BLUE;
      if (x >= 10 && x <= 30 && y >= 10 && y <= 20) want = LIGHTGRAY;
      if ((x == 10 && y <= 20 && y >= 10) || (y == 10 && x >= 10 && x <= 30)) want = WHITE;
      // Tested after white, so the corners where both edges meet, (30,10) and (10,20), are
      // expected in dark grey.
      if ((x == 30 && y >= 10 && y <= 20) || (y == 20 && x >= 10 && x <= 30)) want = DARKGRAY;
      ASSERT_EQ(m.pixel(x, y), want) << x << "," << y;
    }
  b.pulsado(1);
  EXPECT_EQ(m.pixel(10, 15), DARKGRAY);
  EXPECT_EQ(m.pixel(30, 15), WHITE);
  b.inttag = 1;
  // The bevel drawn above has to be wiped first, or its right and bottom edges would still show
  // where blue is expected.
  SetUp();
  b.pulsado(0);
  EXPECT_EQ(m.pixel(10, 10), LIGHTGRAY) << "without bevel only the face";
  EXPECT_EQ(m.pixel(30, 15), BLUE);
  EXPECT_EQ(m.pixel(15, 20), BLUE);
}

TEST_F(Faces, IconPlaces) {
  write_solid_icon("i.icc", RED);
  boton right, left;
  right.inicializar(220, 180, 120, 35, "Aceptar", "i.icc");
  // Red at 305 but not at 304 fixes the icon's left edge, 35 pixels short of the button's right
  // side at 340.
  EXPECT_EQ(m.pixel(305, 185), RED);
  EXPECT_NE(m.pixel(304, 185), RED);
  SetUp();
  left.iconp(1);
  left.inicializar(220, 180, 120, 35, "Aceptar", "i.icc");
  EXPECT_EQ(m.pixel(220, 180), RED);
  // This pixel is 31 away from the corner both ways, so the icon covers at least 32 by 32 pixels
  // from the button's own corner.
  EXPECT_EQ(m.pixel(251, 211), RED);
}

TEST_F(Faces, DisabledCaptionIsEngraved) {
  boton b;
  b.inicializar(100, 100, 60, 30, "MMMM", "");
  b.enabled(false);
  b.actualizar();
  int white = 0, grey = 0;
  // Stops short of column 160 and row 130, the far edges where the raised look puts its dark grey,
  // so that grey is not counted as part of the caption.
  for (int y = 100; y < 130; ++y)
    for (int x = 100; x < 160; ++x) {
      white += m.pixel(x, y) == WHITE;
      grey += m.pixel(x, y) == DARKGRAY;
    }
  EXPECT_GT(white, 10);
  EXPECT_GT(grey, 3);
}

TEST_F(Faces, UnderscoreCaptionDrawsASeparatorAbove) {
  boton b;
  b.inicializar(100, 100, 60, 20, "_Salir", "");
  // The separator lies outside the button, three and two pixels above its top row of 100.
  EXPECT_EQ(m.pixel(120, 97), DARKGRAY);
  EXPECT_EQ(m.pixel(120, 98), WHITE);
  // Placed as if six characters long, without its underscore.
  EXPECT_TRUE(m.shows_text(100 + 30 - 18, 106, SMALL_FONT, 4, BLACK, "Salir"));
}

TEST_F(Faces, RoundButtonLampAndRestore) {
  botoncir b;
  b.inicializar(50, 405, 45, 25, 4, "A", "", nullptr, nullptr);
  EXPECT_EQ(m.pixel(65, 413), RED) << "the lamp's centre";
  EXPECT_EQ(m.pixel(62, 413), WHITE) << "its glint";
  EXPECT_EQ(m.pixel(60, 413), BLACK) << "its outline";
  EXPECT_EQ(m.pixel(50, 405), BLUE) << "corners outside the face stay as they were";
  // Both colours are spoiled on purpose; restore() must bring back the face's 7 and the lamp's 4
  // and draw the lamp again.
  b.fondo = 12;
  b.colorfoquito = 14;
  b.restore();
  EXPECT_EQ(b.fondo, 7);
  EXPECT_EQ(b.colorfoquito, 4);
  EXPECT_EQ(b.valor, 2);
  EXPECT_EQ(m.pixel(65, 413), RED);
}

// The round face's rim: its upper half in the first bevel colour, its lower half in the
// second, as each look gives them. A letter button's radii are 15 (from -15) and 5.
TEST_F(Faces, RoundButtonRimInEachLook) {
  struct Case {
    int look, upper, lower;
  };
  const Case cases[] = {{0, WHITE, DARKGRAY}, {1, DARKGRAY, WHITE}, {2, LIGHTGRAY, LIGHTGRAY}};
  botoncir b;
  b.inicializar(50, 405, 45, 25, 4, "", "", nullptr, nullptr);
  for (const Case& c : cases) {
    b.pulsado(c.look);
    // The centre is the corner plus half the size, rounded down: 50 + 22 and 405 + 12.
    const int cx = 72, cy = 417;
    EXPECT_EQ(m.pixel(cx, cy - 5), c.upper) << "look " << c.look;
    // Ten columns from the centre the rim is about 3.7 rows up or down (5 times the root of 1 -
    // 100/225), so a short range of rows is searched instead of one exact pixel.
    auto in_column = [&](int x, int y1, int y2, int colour) {
      for (int y = y1; y <= y2; ++y)
        if (m.pixel(x, y) == colour) return true;
      return false;
    };
    EXPECT_TRUE(in_column(cx + 10, cy - 5, cy - 2, c.upper)) << "look " << c.look;
    EXPECT_EQ(m.pixel(cx, cy + 5), c.lower) << "look " << c.look;
    EXPECT_TRUE(in_column(cx + 10, cy + 2, cy + 5, c.lower)) << "look " << c.look;
    EXPECT_EQ(m.pixel(cx + 5, cy), LIGHTGRAY) << "the face";
  }
}

TEST_F(Faces, BackcolorChangesWhatRestoreReturnsTo) {
  boton b;
  b.inicializar(10, 10, 40, 20, "", "");
  b.backcolor(12);
  // Changes the current colour only, so restore() has something to undo: 12, set through
  // backcolor(), must win over 3.
  b.fondo = 3;
  b.restore();
  EXPECT_EQ(b.fondo, 12);
  EXPECT_EQ(m.pixel(20, 20), 12);
}

}  // namespace
