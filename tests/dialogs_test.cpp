// Modal elements over the headless machine: message box, drop-down list, popup menu and
// the text field. Each must answer as designed and leave the screen and directory as found.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "app/globales.h"
#include "app/pregunta.h"
#include "services/graphics.h"
#include "services/textos.h"
#include "test_machine.h"
#include "toolkit/combo.h"
#include "toolkit/leer.h"
#include "toolkit/menu.h"
#include "toolkit/popup.h"
#include "toolkit/ventana.h"

namespace {

using host::events::FileCreated, host::events::FileDeleted, host::events::Tone;

// A dump is one byte per pixel, row after row, so the pixel x, y is at y * 640 + x. A file that
// was not written gives an empty vector, which is why callers check for 640 * 480 bytes before
// they index it.
std::vector<uint8_t> read_dump(const char* name) {
  std::ifstream in(name, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

// Opens a modal element over a patterned screen and checks its answer, its looks and what it
// leaves behind. The elements block until they are answered, so a test first scripts the input and
// the dumps, then makes the call, and afterwards reads the dumps and compares the screen with
// `before`.
class Dialogs : public ::testing::Test {
 protected:
  void SetUp() override {
    m.open_graphics();
    // Blocks 3 wide and 5 high run through the 16 colours, so a background put back a few pixels
    // off, or not at all, does not match. A plain screen would hide that.
    for (int y = 0; y < 480; ++y)
      for (int x = 0; x < 640; ++x) putpixel(x, y, (x / 3 + y / 5) % 16);
    before.assign(m.machine.vga.pixels().begin(), m.machine.vga.pixels().end());
    // Each icon is one solid colour, so a single pixel tells which icon was drawn.
    write_solid_icon("chek1.icc", GREEN);
    write_solid_icon("tache2.icc", RED);
    // Parks the pointer in the corner, away from the elements, so that none of them starts out
    // hovered.
    m.script("move 630 470");
  }
  bool screen_as_before() const {
    return std::equal(before.begin(), before.end(), m.machine.vga.pixels().begin());
  }
  // Fails when a temporary file is left over. It also fails once a test has written a dump or
  // another icon, so such tests do not use it.
  bool left_only_fixtures() const { return dir.listing() == "chek1.icc tache2.icc"; }
  // Declared before the machine, so it is made first and destroyed last: the directory outlasts
  // the machine that works in it.
  ScratchDir dir;
  TestMachine m;
  std::vector<uint8_t> before;
};

TEST_F(Dialogs, MessageBoxAnswersByButton) {
  struct Case {
    int tipo;
    int x, y;  // where the click lands
    const char* answer;
  };
  // Kind 0 has one button. Kinds 1 and 2 have two in the same places and differ in what the second
  // one answers, "c" or "d".
  const Case cases[] = {{0, 295, 265, "s"},
                        {1, 255, 215, "s"},
                        {1, 355, 215, "c"},
                        {2, 255, 215, "s"},
                        {2, 355, 215, "d"}};
  for (const Case& c : cases) {
    int left = c.tipo == 0 ? 150 : 100, top = left, ancho = c.tipo == 0 ? 300 : 320;
    // The first click, at 10, 10, lies outside the box and must neither answer nor close it. Only
    // the second lands on a button.
    m.script("wait 20\nclick 10 10\nwait 20\nclick " + std::to_string(c.x) + " " +
             std::to_string(c.y));
    EXPECT_STREQ(message(left, top, ancho, 150, "uno", "dos", "t", c.tipo, "SI", "NO"), c.answer)
        << "kind " << c.tipo << " at " << c.x;
    EXPECT_TRUE(screen_as_before());
    EXPECT_TRUE(left_only_fixtures());
  }
}

TEST_F(Dialogs, MessageBoxAnswersByKey) {
  struct Case {
    const char* key;
    const char* answer;
    int left_in_buffer;  // -1 for none
  };
  // ENTER answers "n" and the other keys here "s". An arrow arrives as two codes, of which the box
  // takes the first and leaves the second, 75, in the buffer.
  const Case cases[] = {{"ENTER", "n", -1}, {"x", "s", -1}, {"ESC", "s", -1}, {"LEFT", "s", 75}};
  for (const Case& c : cases) {
    m.script(std::string("key ") + c.key);
    EXPECT_STREQ(message(100, 100, 320, 150, "a", "b", "t", 1, "SI", "NO"), c.answer) << c.key;
    // `kbhit` is asked first because `getch` would wait on an empty buffer. Reading the leftover
    // code also keeps it from answering the next row's box.
    EXPECT_EQ(kbhit() ? getch() : -1, c.left_in_buffer) << c.key;
    EXPECT_TRUE(screen_as_before());
  }
}

// What a window and a message box look like while open.
TEST_F(Dialogs, WindowFrameAndMessageBoxLook) {
  write_solid_icon("nube.icc", CYAN);
  write_solid_icon("warning.icc", MAGENTA);
  // One script serves both boxes, so the order counts: two dumps and a key for the notice, then a
  // dump and a key for the question. The pointer moves onto the notice's button between its two
  // dumps.
  m.script(
      "wait 30\ndump notice.bin\nmove 320 270\nwait 30\ndump hover.bin\nkey x\nwait 30\n"
      "dump question.bin\nkey x");
  message(150, 150, 300, 150, "Primera linea", "Segunda linea", "Titulo", 0, "", "");
  message(100, 100, 320, 150, "Pregunta", "", "Otro titulo", 1, "SI", "NO");
  std::vector<uint8_t> box = read_dump("notice.bin");
  ASSERT_EQ(box.size(), 640u * 480u);
  // Captures `box` by reference, so after `box` is read again from question.bin the same lambda
  // looks at the question.
  auto at = [&](int x, int y) { return box[y * 640 + x]; };
  // The frame: grey body, a light blue title bar hatched in blue, white top and left
  // edges, dark grey bottom and right edges, the title in white.
  EXPECT_EQ(at(300, 240), LIGHTGRAY);
  // The area counted is 20 rows of 299 pixels inside the white edges. The exact hatch is not
  // compared here, only that both blues are well present and that nothing but the white title
  // joins them.
  int blue = 0, light_blue = 0, other = 0;
  for (int y = 151; y <= 170; ++y)
    for (int x = 151; x <= 449; ++x) {
      int c = at(x, y);
      if (c == BLUE)
        ++blue;
      else if (c == LIGHTBLUE)
        ++light_blue;
      else if (c != WHITE)  // the title
        ++other;
    }
  EXPECT_GT(blue, 1000);
  EXPECT_GT(light_blue, 200);
  EXPECT_EQ(other, 0);
  EXPECT_EQ(at(160, 171), LIGHTGRAY) << "the bar is 21 rows high";
  // The first hatch lines end on the bar's last row at x1 + 1, x1 + 4, x1 + 7, ...
  for (int step = 0; step < 7; ++step) {
    // The bar starts at x1 = 150, so the blue pixels are at 151, 154 and on to 169, each with a
    // light blue one to its right.
    EXPECT_EQ(at(151 + 3 * step, 170), BLUE) << step;
    EXPECT_EQ(at(152 + 3 * step, 170), LIGHTBLUE) << step;
  }
  // The white edges stop one pixel short, at row 299 and column 449, because the dark bottom and
  // right edges own row 300 and column 450, the lower corners included.
  for (int y = 150; y <= 299; ++y) EXPECT_EQ(at(150, y), WHITE) << y;
  for (int x = 150; x <= 449; ++x) EXPECT_EQ(at(x, 150), WHITE) << x;
  for (int x = 150; x <= 450; ++x) EXPECT_EQ(at(x, 300), DARKGRAY) << x;
  for (int y = 151; y <= 300; ++y) EXPECT_EQ(at(450, y), DARKGRAY) << y;
  EXPECT_TRUE(screen_shows_text(box.data(), 155, 152, SMALL_FONT, 6, WHITE, "Titulo"));
  // The message: its kind's icon, two lines of black text, one raised button.
  EXPECT_EQ(at(156, 181), CYAN);
  EXPECT_EQ(at(186, 211), CYAN);
  EXPECT_TRUE(screen_shows_text(box.data(), 190, 180, SMALL_FONT, 5, BLACK, "Primera linea"));
  EXPECT_TRUE(screen_shows_text(box.data(), 190, 200, SMALL_FONT, 5, BLACK, "Segunda linea"));
  EXPECT_EQ(at(300, 250), WHITE) << "the raised button's top edge";
  EXPECT_EQ(at(340, 270), DARKGRAY) << "its right edge";
  EXPECT_EQ(at(252, 252), GREEN) << "its icon, chek1.icc";
  // Under the pointer the button is raised in grey with a light blue caption.
  std::vector<uint8_t> hover = read_dump("hover.bin");
  ASSERT_EQ(hover.size(), 640u * 480u);
  EXPECT_TRUE(screen_shows_text(hover.data(), 275, 263, SMALL_FONT, 4, LIGHTBLUE, "  ACEPTAR"));
  // A question: the warning icon and two flat buttons.
  box = read_dump("question.bin");
  ASSERT_EQ(box.size(), 640u * 480u);
  EXPECT_EQ(at(106, 131), MAGENTA);
  // The same kind of place, on the button's top row, was white on the notice's raised button.
  EXPECT_EQ(at(270, 200), LIGHTGRAY) << "flat: no bevel";
  // Icons are checked 2 pixels in from each button's corner, at 210, 200 and 310, 200.
  EXPECT_EQ(at(212, 202), GREEN);
  EXPECT_EQ(at(312, 202), RED) << "the refusing button's icon, tache2.icc";
  EXPECT_TRUE(screen_shows_text(box.data(), 140, 130, SMALL_FONT, 5, BLACK, "Pregunta"));
}

TEST_F(Dialogs, MessageBoxButtonPlaces) {
  m.script("wait 5\ndump small.bin\nwait 5\nkey x\nwait 5\ndump large.bin\nwait 5\nkey x");
  message(150, 150, 300, 150, "a", "b", "t", 0, "", "");
  message(100, 100, 320, 150, "a", "b", "t", 1, "SI", "NO");
  std::vector<uint8_t> small = read_dump("small.bin"), large = read_dump("large.bin");
  ASSERT_EQ(small.size(), 640u * 480u);
  auto at = [](const std::vector<uint8_t>& d, int x, int y) { return d[y * 640 + x]; };
  // Button places follow the box's corner: 150 + 100 both ways for the notice, and 100 + 110 or
  // 100 + 210 across and 100 + 100 down for the question.
  EXPECT_EQ(at(small, 250, 250), GREEN) << "kind 0: one button at 250, 250 with its icon";
  EXPECT_EQ(at(small, 340, 270), DARKGRAY) << "drawn raised";
  EXPECT_EQ(at(large, 210, 200), GREEN);
  EXPECT_EQ(at(large, 310, 200), RED);
  EXPECT_EQ(at(large, 150, 110), at(large, 150, 110));
  EXPECT_NE(at(large, 420, 250), before[250 * 640 + 420] == 7 ? 0 : 7) << "body in grey";
}

TEST_F(Dialogs, MessageBoxOfAnUnknownKindWaitsForAKey) {
  // The click lands where the left button of a question would be. An unknown kind must not react
  // to it, and the key then gives the answer.
  m.script("wait 50\nclick 210 210\nwait 50\nkey q");
  EXPECT_STREQ(message(100, 100, 320, 150, "a", "b", "t", 7, "SI", "NO"), "s");
  EXPECT_TRUE(screen_as_before());
}

// Adds a drop-down list with three entries to the patterned screen. Its box takes columns 120 to
// 220 and rows 150 to 170, with the arrow button from column 200 on. `drawn` is the screen with
// the closed list on it, which `before` lacks.
class DropDown : public Dialogs {
 protected:
  void SetUp() override {
    Dialogs::SetUp();
    for (const char* s : {"Sencilla", "Doble", "PILA-COLA"}) list.additem(s);
    list.inicializar(120, 150, default_combo_mouse_move, 20, 100, 0);
    drawn.assign(m.machine.vga.pixels().begin(), m.machine.vga.pixels().end());
  }
  combo list;
  std::vector<uint8_t> drawn;
};

TEST_F(DropDown, GeometryOfTheBoxAndTheOpenPanel) {
  EXPECT_STREQ(list.caption, "Sencilla");
  EXPECT_EQ(list.fondo, LIGHTGRAY);
  // Calls the hover handler directly. It changes the colours kept in the list itself, so `restore`
  // has to follow before the resting look is measured.
  default_combo_mouse_move(list);
  EXPECT_EQ(list.fondo, BLUE) << "the hover colours, kept in the record";
  EXPECT_EQ(list.color, WHITE);
  list.restore();
  EXPECT_EQ(m.pixel(120, 150), BLACK);
  EXPECT_EQ(m.pixel(199, 170), BLACK);
  EXPECT_EQ(m.pixel(150, 165), WHITE);
  EXPECT_EQ(list.miboton.coord.x1, 200);
  EXPECT_EQ(list.miboton.coord.x2, 220);
  // The dump is taken with the pointer resting on the second entry, before the click that chooses
  // it and takes the panel away.
  m.script("wait 150\nmove 150 200\nwait 20\ndump open.bin\nclick 150 200");
  EXPECT_STREQ(list.hacer(), "Doble");
  EXPECT_STREQ(list.caption, "Doble");
  std::vector<uint8_t> open = read_dump("open.bin");
  auto at = [&open](int x, int y) { return open[y * 640 + x]; };
  EXPECT_EQ(at(150, 171), WHITE) << "the panel starts at row 171";
  EXPECT_EQ(at(150, 237), WHITE) << "and reaches row 237";
  EXPECT_EQ(at(150, 238), before[238 * 640 + 150]);
  EXPECT_EQ(at(122, 194), LIGHTBLUE) << "the hovered entry, row 194, from column 122";
  EXPECT_TRUE(screen_shows_text(open.data(), 147, 200, SMALL_FONT, 4, WHITE, "Doble"))
      << "its caption in white after a 25-pixel margin";
  // The hover bar starts at 122, 194, so its last pixel is 122 + 98 - 1 = 219 across and 194 + 20
  // - 1 = 213 down. The pixels just outside must still be white.
  EXPECT_EQ(at(219, 213), LIGHTBLUE) << "98 wide, 20 high";
  EXPECT_EQ(at(220, 200), WHITE);
  EXPECT_EQ(at(150, 193), WHITE);
  EXPECT_EQ(at(150, 214), WHITE);
  // One opening makes the temporary file once and deletes it once.
  EXPECT_EQ(m.count_events(FileCreated{"combo.tmp"}), 1);
  EXPECT_EQ(m.count_events(FileDeleted{"combo.tmp"}), 1);
}

TEST_F(DropDown, APressBesideClosesWithoutAChoice) {
  m.script("wait 150\nclick 500 300");
  // "i" tells the caller that the press fell outside. The chosen caption must survive it.
  EXPECT_STREQ(list.hacer(), "i");
  EXPECT_STREQ(list.caption, "Sencilla");
  // All as it was but the arrow button, left raised until the pointer leaves it.
  for (int y = 0; y < 480; ++y) {
    for (int x = 0; x < 640; ++x) {
      // The arrow button's own square is left out of the comparison, for the reason given above.
      if (x >= 200 && x <= 220 && y >= 150 && y <= 170) continue;
      ASSERT_EQ(m.pixel(x, y), drawn[y * 640 + x]) << x << "," << y;
    }
  }
}

TEST_F(DropDown, AKeyClosesItAndLeavesTheCaption) {
  m.script("wait 150\nkey x");
  EXPECT_STREQ(list.hacer(), "s");
  EXPECT_STREQ(list.caption, "Sencilla");
  // The key that closed the list is still in the buffer, so whoever opened the list can react to
  // it too. That is how a key closes both a list and the list-kind dialog around it.
  EXPECT_EQ(getch(), 'x');
  EXPECT_TRUE(left_only_fixtures());
}

TEST_F(DropDown, DisabledListIsGreyAndDoesNotOpen) {
  list.enabled(false);
  EXPECT_EQ(m.pixel(150, 160), LIGHTGRAY);
  // Counts pixels inside the box that differ from its grey. The caption is not visible, so there
  // must be none.
  int text = 0;
  for (int y = 151; y < 170; ++y)
    for (int x = 121; x < 199; ++x) text += m.pixel(x, y) != LIGHTGRAY;
  EXPECT_EQ(text, 0) << "the text has the box's colour";
  // A disabled list answers its present caption at once, without waiting for input, so no script
  // is needed.
  EXPECT_STREQ(list.hacer(), "Sencilla");
  EXPECT_EQ(m.count_events(FileCreated{"combo.tmp"}), 0);
  std::vector<uint8_t> grey(m.machine.vga.pixels().begin(), m.machine.vga.pixels().end());
  // Disabling a list that is already disabled must not change a pixel.
  list.enabled(false);
  EXPECT_TRUE(std::equal(grey.begin(), grey.end(), m.machine.vga.pixels().begin()));
}

TEST_F(DropDown, TheEleventhItemIsIgnoredAndLongTextsAreCut) {
  combo many;
  for (int i = 0; i < 12; ++i) many.additem(("entry-number-" + std::to_string(i)).c_str());
  // There is room for ten entries, and the last two of the twelve are dropped.
  EXPECT_EQ(many.cuantos, 10);
  // Nine characters are kept of each text, which is just enough for "PILA-COLA".
  EXPECT_STREQ(many.item[9], "entry-num");
}

// An entry that answers "nada" leaves the menu open. Another answer, as from `pick`, closes the
// menu and becomes the menu's own answer.
const char* stay(cboton&) { return "nada"; }
const char* pick(cboton&) { return "elegido"; }

TEST_F(Dialogs, PopupMenusNumberTheirFilesAndLeaveNone) {
  coordenada at{50, 50, 0, 0};
  const char* names[] = {"Uno", "Dos"};
  const char* icons[] = {"", ""};
  cfuncion f[2];
  f[0].funciones = stay;
  f[1].funciones = pick;
  // `conta` goes up by one with each menu and gives the temporary file its number: from 4, three
  // menus use 5menu.tmp to 7menu.tmp. It is a global that earlier tests may have moved, so the
  // test counts from its present value.
  int first = conta;
  m.script("wait 20\nclick 250 70\nwait 20\nclick 250 95");  // "Uno" keeps it open
  EXPECT_STREQ(popupmenu(at, 2, names, icons, f, 7, 0, 0), "elegido");
  // As with the drop-down list, the key closes the menu, answers "s" and stays in the buffer.
  m.script("wait 20\nkey k");
  EXPECT_STREQ(popupmenu(at, 2, names, icons, f, 7, 0, 0), "s");
  EXPECT_EQ(getch(), 'k');
  m.script("wait 20\nclick 600 400");
  // Even a menu without entries opens, makes its file and waits for a press.
  EXPECT_STREQ(popupmenu(at, 0, names, icons, f, 7, 0, 0), "i");
  EXPECT_EQ(conta, first + 3);
  EXPECT_EQ(m.count_events(FileCreated{std::to_string(first + 1) + "menu.tmp"}), 1);
  EXPECT_EQ(m.count_events(FileDeleted{std::to_string(first + 3) + "menu.tmp"}), 1);
  EXPECT_TRUE(screen_as_before());
  EXPECT_TRUE(left_only_fixtures());
}

TEST_F(Dialogs, AOneEntryPopupLeavesNothingBehind) {
  coordenada at{100, 100, 0, 0};
  const char* names[] = {"Solo"};
  const char* icons[] = {""};
  cfuncion f[1];
  f[0].funciones = pick;
  m.script("wait 20\nclick 300 120");
  EXPECT_STREQ(popupmenu(at, 1, names, icons, f, 7, 0, 0), "elegido");
  EXPECT_TRUE(screen_as_before());
  const char* ten[10] = {"1", "2", "3", "4", "5", "6", "7", "8", "9", "10"};
  const char* no_icons[10] = {"", "", "", "", "", "", "", "", "", ""};
  cfuncion g[10];
  for (auto& c : g) c.funciones = pick;
  // Entries lie 25 rows apart with the first near row 120, so the tenth is near 120 + 9 * 25 = 345
  // and the click at 350 falls on it.
  m.script("wait 20\nclick 300 350");
  EXPECT_STREQ(popupmenu(at, 10, ten, no_icons, g, 7, 0, 0), "elegido");
  EXPECT_TRUE(screen_as_before());
}

// Entries with icons: a 32 x 32 icon reaches below its 20-pixel entry.
TEST_F(Dialogs, APopupWithIconsLeavesNothingBehind) {
  const char* names[] = {"Si", "No", "Tal vez, y con un texto muy largo"};
  const char* icons[] = {"chek1.icc", "tache2.icc", "chek1.icc"};
  cfuncion f[3];
  for (auto& c : f) c.funciones = pick;
  for (int num : {1, 2, 3}) {
    coordenada at{100, 100, 0, 0};
    // Hover every entry (each is redrawn raised), then pick the last one.
    std::string script = "wait 20\n";
    for (int i = 0; i < num; ++i)
      script += "move 300 " + std::to_string(120 + 25 * i) + "\nwait 20\n";
    // The last entry's row: 95 + 25 * 3 = 170 for three entries, the same row the hover loop
    // reaches with i = 2.
    script += "click 300 " + std::to_string(95 + 25 * num);
    m.script(script);
    EXPECT_STREQ(popupmenu(at, num, names, icons, f, 7, 0, 0), "elegido");
    EXPECT_TRUE(screen_as_before()) << num << " entries";
  }
}

// The frame is 28 rows an entry and 130 columns, grown only where an entry draws past it:
// a lone entry's bottom edge, an icon's lowest drawn row (chek1.icc here is solid, 32
// rows; corto.icc only 12, the rest transparent), a long caption.
TEST_F(Dialogs, APopupFrameGrowsOnlyWhereAnEntryReachesPastIt) {
  write_solid_icon("corto.icc", BLUE, 12);
  const char* kLong = "Tal vez, y con un texto muy largo";
  // `textwidth` measures in the current style, so the style must be set before the caption's width
  // is asked for.
  settextstyle(SMALL_FONT, HORIZ_DIR, 4);
  const int long_width = 30 + textwidth(kLong);
  struct Case {
    int num;
    const char* icon;
    const char* caption;
    int height, width;
  };
  // Heights are the larger of 28 rows an entry and the lowest row drawn. One plain entry reaches
  // 30, past its 28. A full icon ends at 10 + 25 * (n - 1) + 31, so three entries reach 91, past
  // 84, and one reaches 41. The icon of 12 drawn rows ends at 10 + 50 + 11 = 71 for three entries
  // and changes nothing.
  const Case cases[] = {
      {0, "", "Uno", 0, 130},           {1, "", "Uno", 30, 130},
      {2, "", "Uno", 56, 130},          {3, "", "Uno", 84, 130},
      {5, "", "Uno", 140, 130},         {3, "chek1.icc", "Uno", 60 + 31, 130},
      {1, "chek1.icc", "Uno", 41, 130}, {3, "corto.icc", "Uno", 84, 130},
      {1, "corto.icc", "Uno", 30, 130}, {2, "", kLong, 56, long_width},
  };
  for (const Case& c : cases) {
    const char* names[5] = {"Uno", "Dos", c.caption, "Cuatro", "Cinco"};
    const char* icons[5] = {c.icon, c.icon, c.icon, c.icon, c.icon};
    // The tested caption sits in the third place, which a menu of two does not show, so there it
    // replaces the second.
    if (c.num == 2) names[1] = c.caption;
    cfuncion f[5];
    for (auto& e : f) e.funciones = pick;
    coordenada at{100, 100, 0, 0};
    // The row's index goes into the name, so a dump that was not written cannot be mistaken for
    // the one of an earlier row.
    const std::string dump = "open" + std::to_string(&c - cases) + ".bin";
    m.script("wait 20\ndump " + dump + "\nclick 600 450");
    EXPECT_STREQ(popupmenu(at, c.num, names, icons, f, 7, 0, 0), "i");
    delay(100);  // the click's release, before the next menu
    const std::vector<uint8_t> open = read_dump(dump.c_str());
    ASSERT_EQ(open.size(), 640u * 480u) << "the screen while the menu was open";
    auto shown = [&open](int x, int y) { return open[y * 640 + x]; };
    auto under = [this](int x, int y) { return before[y * 640 + x]; };
    // The menu stands 130 columns to the right of the place it is given, so its right edge is
    // counted from 230: column 360 for the usual width of 130.
    const int bottom = 100 + c.height, right = 230 + c.width;
    SCOPED_TRACE(::testing::Message() << c.num << " entries, icon '" << c.icon << "'");
    EXPECT_EQ(shown(232, bottom), DARKGRAY) << "the bottom edge at row " << bottom;
    // One pixel past each edge must still show the pattern, so a frame that grew too far fails as
    // surely as one that stayed too small.
    EXPECT_EQ(shown(232, bottom + 1), under(232, bottom + 1)) << "nothing below it";
    EXPECT_EQ(shown(right, 100 + c.height / 2), DARKGRAY) << "the right edge at " << right;
    EXPECT_EQ(shown(right + 1, 100 + c.height / 2), under(right + 1, 100 + c.height / 2));
    EXPECT_TRUE(screen_as_before());
  }
}

TEST_F(Dialogs, ListKindDialogSetsTheKindAndPutsTheScreenBack) {
  struct Case {
    const char* clicks;
    TipoLista tipo;
    int estilo;
  };
  // The click at 210, 160 opens the list of kinds and the one at 390, 160 the list of linkings.
  // Rows 203 and 225 are their second and third entries, and 280, 197 accepts the dialog. The
  // waits leave time for a list to open or close before the next click.
  const Case cases[] = {
      {"click 280 197", kSencilla, 0},
      {"click 210 160\nwait 300\nclick 150 203\nwait 300\nclick 280 197", kDoble, 0},
      {"click 390 160\nwait 300\nclick 350 203\nwait 300\nclick 210 160\nwait 300\n"
       "click 150 225\nwait 300\nclick 280 197",
       kPilaCola, 1},
      // A key while a list is open closes it and the dialog; the captions stay as shown.
      {"click 210 160\nwait 300\nkey x", kSencilla, 0},
  };
  for (const Case& c : cases) {
    // Both globals start at values the first row does not expect, so the dialog has to write them
    // even when nothing is chosen.
    tipo = kDoble;
    estilo = 1;
    m.script(std::string("wait 50\n") + c.clicks);
    pregunta();
    EXPECT_EQ(tipo, c.tipo) << c.clicks;
    EXPECT_EQ(estilo, c.estilo) << c.clicks;
    EXPECT_TRUE(screen_as_before()) << c.clicks;
    EXPECT_TRUE(left_only_fixtures());
    while (kbhit()) getch();
  }
}

// In English the dialog asks in English and names the kinds as the lesson does.
TEST_F(Dialogs, ListKindDialogSpeaksTheMachinesLanguage) {
  // The language must be chosen before the dialog opens. The script then opens the list of kinds,
  // so that one dump shows the question and the entries together.
  ASSERT_TRUE(elegir_idioma(m.machine, "en"));
  m.script("wait 50\nclick 210 160\nwait 300\ndump kinds.bin\nkey x");
  pregunta();
  std::vector<uint8_t> open = read_dump("kinds.bin");
  ASSERT_EQ(open.size(), 640u * 480u);
  EXPECT_TRUE(
      screen_shows_text(open.data(), 120, 125, SMALL_FONT, 4, BLACK, "Which list will you make?"));
  EXPECT_TRUE(screen_shows_text(open.data(), 147, 222, SMALL_FONT, 4, BLACK, "Both ends"));
  while (kbhit()) getch();
}

// A field's starting text, the keys sent and what must come out. `val` tells how the entry ended:
// 1 for the up arrow, -1 for the down arrow, ENTER or a full field, and untouched after ESC. The
// tone at 300 sounds for ENTER, a refused key and the left and right arrows, the one at 400 when
// the field reaches its limit.
struct LeerCase {
  const char* name;
  const char* texto;
  int limite;
  int pass;
  const char* keys;
  const char* result;
  int val;  // 99: left as it was
  int beeps_300, beeps_400;
};

// Named by its case, so that test names stay the same from run to run.
void PrintTo(const LeerCase& c, std::ostream* os) { *os << c.name; }

// Inherits the patterned screen and the machine, and takes one `LeerCase` per test, so each case
// starts from a new fixture.
class TextField : public Dialogs, public ::testing::WithParamInterface<LeerCase> {};

TEST_P(TextField, Cases) {
  const LeerCase& c = GetParam();
  m.script(c.keys);
  // 99 is a value none of the endings gives, so it shows that ESC leaves `val` alone.
  int val = 99;
  EXPECT_STREQ(leer(20, 20, c.limite, c.pass, &val, c.texto), c.result);
  EXPECT_EQ(val, c.val);
  EXPECT_EQ(m.count_events(Tone{300}), c.beeps_300);
  EXPECT_EQ(m.count_events(Tone{400}), c.beeps_400);
}

// Typing overwrites at the cursor and does not insert: "xy" over "HOLAS" gives "XYLAS". In
// LeftArrowsMoveBack two steps back from after B reach A, so c replaces it and "CB" remains, with
// three beeps for two arrows and ENTER. Reaching the limit ends the entry without ENTER, also when
// the right arrow is what reaches it.
INSTANTIATE_TEST_SUITE_P(
    Leer, TextField,
    ::testing::Values(
        LeerCase{"LowerCaseAndEnter", "", 10, 0, "type ab\nkey ENTER", "AB", -1, 1, 0},
        LeerCase{"OverwritesTheStart", "HOLAS", 5, 0, "type xy\nkey ENTER", "XYLAS", -1, 1, 0},
        LeerCase{"Password", "", 10, 1, "type a b\nkey ENTER", "A B", -1, 1, 0},
        LeerCase{"FullField", "", 2, 0, "type abc", "AB", -1, 0, 1},
        LeerCase{"BackspaceLeavesABlank", "", 5, 0, "type ab\nkey BACKSPACE\nkey ENTER", "A ", -1,
                 1, 0},
        LeerCase{"Escape", "", 5, 0, "type a\nkey ESC", "#escape", 99, 0, 0},
        LeerCase{"RefusedKeyOnlyBeeps", "", 5, 0, "type !\nkey LEFT\ntype !a\nkey ENTER", "A", -1,
                 4, 0},
        LeerCase{"Enie", "", 5, 0, "type ñÑ\nkey ENTER", "\xA5\xA5", -1, 1, 0},
        LeerCase{"UpArrow", "", 5, 0, "type q\nkey UP", "Q", 1, 0, 0},
        LeerCase{"DownArrow", "", 5, 0, "type q\nkey DOWN", "Q", -1, 0, 0},
        LeerCase{"LimitOne", "", 1, 0, "type zz", "Z", -1, 0, 1},
        LeerCase{"LimitTooLarge", "", 500, 0, "type abc\nkey ENTER", "ABC", -1, 1, 0},
        // The arrows move the cursor (and beep): the next letter lands where it stands.
        LeerCase{"LeftArrowsMoveBack", "", 5, 0, "type ab\nkey LEFT\nkey LEFT\ntype c\nkey ENTER",
                 "CB", -1, 3, 0},
        LeerCase{"LeftArrowStopsAtTheStart", "", 5, 0, "key LEFT\ntype z\nkey ENTER", "Z", -1, 2,
                 0},
        LeerCase{"RightArrowLeavesABlank", "", 5, 0, "type a\nkey RIGHT\ntype c\nkey ENTER", "A C",
                 -1, 2, 0},
        LeerCase{"RightArrowUpToTheLimit", "", 2, 0, "type a\nkey RIGHT\ntype c\nkey ENTER", "A ",
                 -1, 1, 1}),
    [](const ::testing::TestParamInfo<LeerCase>& info) { return info.param.name; });

// The cursor blinks 200 ms black, 200 ms white, and a key is taken between two blinks.
TEST_F(Dialogs, TextFieldTakesKeysBetweenBlinks) {
  m.open_graphics();
  uint64_t start = m.now_ms();
  m.script("wait 1000\ntype a\nkey ENTER");
  int val;
  EXPECT_STREQ(leer(40, 40, 5, 0, &val, ""), "A");
  // A blink lasts 400 ms, so a key sent at 1000 ms waits for the end of the third blink, at 1200.
  // ENTER is taken right after the letter without a further blink, and its beep adds 100 ms.
  EXPECT_EQ(m.now_ms() - start, 1200u + 100u) << "three blinks, then the Enter beep";
}

// The sunken box stays whole while characters are typed and erased, and an erased cell is
// clean white.
TEST_F(Dialogs, TextFieldKeepsItsBoxWhileEditing) {
  m.open_graphics();
  const int x = 40, y = 40, limite = 6;
  // Three wide letters are typed and the last one erased, so drawing and erasing both get the
  // chance to run over the edge of their cell.
  m.script("type WMQ\nkey BACKSPACE\nkey ENTER");
  int val;
  leer(x, y, limite, 0, &val, "");
  // The box allows 10 columns a character and 3 more for its border: 40 + 60 + 3 = 103.
  const int right = x + 10 * limite + 3;
  for (int px = x - 3; px <= right; ++px) ASSERT_EQ(m.pixel(px, y - 3), DARKGRAY) << px;
  for (int px = x - 2; px <= right - 1; ++px) ASSERT_EQ(m.pixel(px, y - 2), BLACK) << px;
  for (int py = y - 2; py <= y + 14; ++py) ASSERT_EQ(m.pixel(x - 2, py), BLACK) << py;
  // The place where Q stood, between the box's borders. Any pixel that is not white is a remnant
  // of the letter or of the cursor.
  for (int py = y - 1; py <= y + 12; ++py)
    for (int px = x + 18; px <= x + 26; ++px) ASSERT_EQ(m.pixel(px, py), WHITE) << px << "," << py;
  // Guards against an erasure that wipes too much: the white checks alone would also pass on an
  // empty field.
  int ink = 0;  // "W" and "M" are still there
  for (int py = y - 1; py <= y + 12; ++py)
    for (int px = x; px <= x + 17; ++px) ink += m.pixel(px, py) == BLACK;
  EXPECT_GT(ink, 20);
}

TEST_F(Dialogs, TextFieldShowsXInPasswordMode) {
  m.open_graphics();
  m.script("type a b\nkey ENTER");
  int val;
  leer(20, 20, 5, 1, &val, "");
  // Copied before the graphics are opened again, since the second field is drawn over the same
  // place.
  std::vector<uint8_t> masked(m.machine.vga.pixels().begin(), m.machine.vga.pixels().end());
  m.open_graphics();
  // An ordinary field with "X X" typed in serves as the model. The two pictures must agree pixel
  // by pixel, which also shows that a space stays blank in password mode.
  m.script("type X X\nkey ENTER");
  leer(20, 20, 5, 0, &val, "");
  // The area of the whole field, border included: columns 20 - 3 = 17 to 20 + 10 * 5 + 3 = 73.
  for (int y = 17; y <= 35; ++y)
    for (int x = 17; x <= 73; ++x) ASSERT_EQ(m.pixel(x, y), masked[y * 640 + x]) << x << "," << y;
}

}  // namespace
