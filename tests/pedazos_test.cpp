// Screen pieces: the round trip, file sizes, and the piece files' safety rules; the fans.
#include "services/pedazos.h"

#include <grp.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "services/graphics.h"
#include "test_machine.h"

namespace {

namespace fs = std::filesystem;

// Saves rectangles of a known picture to piece files, spoils the screen, paints the pieces back
// and compares with a copy of the picture. The fixture supplies a scratch directory, a machine in
// graphics mode and that copy; most tests go through round_trip and then look at the screen and at
// what is left in the directory. A piece is held under its name from salvapedazo until
// discard_piece, and a restore alone does not let it go. The later tests need no fixture: they
// check the blue fans, the bevelled rules and the box by their pixels.
class Pieces : public ::testing::Test {
 protected:
  void SetUp() override {
    m.open_graphics();
    // A picture with every colour, 0 included, to save and paint back.
    for (int y = 0; y < 480; ++y)
      for (int x = 0; x < 640; ++x) putpixel(x, y, (x * 7 + y * 3) % 16);
    // The reference for the whole screen, taken once; a test that spoils pixels outside its piece
    // cannot use screen_unchanged.
    before.assign(m.machine.vga.pixels().begin(), m.machine.vga.pixels().end());
  }
  // Yellow is in the picture too, but only once in every sixteen pixels of a row, so a restore
  // that fails still shows.
  void scribble(int l, int t, int r, int b) {
    setfillstyle(SOLID_FILL, YELLOW);
    bar(l, t, r, b);
  }
  // Saves a rectangle, draws over it, paints it back and lets the piece go.
  void round_trip(int l, int t, int r, int b, const char* name) {
    salvapedazo(l, t, r, b, name);
    scribble(l, t, r, b);
    restaurapedazo(l, t, r, b, name);
    discard_piece(name);
  }
  bool screen_unchanged() const {
    return std::equal(before.begin(), before.end(), m.machine.vga.pixels().begin());
  }
  static std::string read(const std::string& name) {
    std::ifstream in(name, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
  }

  // Declared before the machine, so it is destroyed after it: the directory outlives whatever the
  // machine still does on its way out.
  ScratchDir dir;
  TestMachine m;
  std::vector<uint8_t> before;
};

TEST_F(Pieces, SaveAndRestorePutBackEveryPixel) {
  salvapedazo(100, 100, 400, 250, "borrame.tmp");
  // Both corners are included, hence 400 - 100 + 1 = 301 columns by 151 rows, at two bytes a
  // pixel: 90902 bytes.
  EXPECT_EQ(fs::file_size("borrame.tmp"), 301u * 151u * 2u);
  // An exact match: the owner may read and write, group and others get nothing.
  EXPECT_EQ(fs::status("borrame.tmp").permissions() & fs::perms::all,
            fs::perms::owner_read | fs::perms::owner_write);
  // Ten pixels wider on each side than the piece. Those stay yellow after the restore, so only the
  // saved rectangle is compared below.
  scribble(90, 90, 410, 260);
  restaurapedazo(100, 100, 400, 250, "borrame.tmp");
  EXPECT_TRUE(fs::exists("borrame.tmp")) << "the restore leaves the file";
  discard_piece("borrame.tmp");
  EXPECT_EQ(dir.listing(), "");
  for (int y = 100; y <= 250; ++y)
    for (int x = 100; x <= 400; ++x) ASSERT_EQ(m.pixel(x, y), before[y * 640 + x]) << x << "," << y;
}

TEST_F(Pieces, FileSizesFollowTheRectangle) {
  struct Case {
    int l, t, r, b;
    uintmax_t bytes;
  };
  // One pixel; a right or bottom edge one short of its opposite, which makes an empty file rather
  // than none; and a full row, 640 * 2 bytes.
  const Case cases[] = {
      {5, 5, 5, 5, 2}, {10, 10, 9, 20, 0}, {10, 10, 20, 9, 0}, {0, 0, 639, 0, 1280}};
  for (const Case& c : cases) {
    salvapedazo(c.l, c.t, c.r, c.b, "combo.tmp");
    EXPECT_EQ(fs::file_size("combo.tmp"), c.bytes);
    restaurapedazo(c.l, c.t, c.r, c.b, "combo.tmp");
    discard_piece("combo.tmp");
  }
  // Nothing was drawn over the pieces here, so this shows that the restores, the empty ones
  // included, disturb no pixel.
  EXPECT_TRUE(screen_unchanged());
}

TEST_F(Pieces, RestoreKeepsThePointerAsItFoundIt) {
  salvapedazo(0, 0, 3, 3, "borrame.tmp");
  m.machine.mouse.show();
  restaurapedazo(0, 0, 3, 3, "borrame.tmp");
  EXPECT_TRUE(m.machine.mouse.visible());
  m.machine.mouse.hide();
  restaurapedazo(0, 0, 3, 3, "borrame.tmp");
  // The counter is checked, not just visibility: one hide too many would look the same to
  // visible() and keep the next show from bringing the pointer back.
  EXPECT_EQ(m.machine.mouse.hide_counter(), -1);
  discard_piece("borrame.tmp");
}

TEST_F(Pieces, AFileThatWasThereIsNeverTouched) {
  std::ofstream("borrame.tmp") << "user data";
  round_trip(10, 10, 60, 60, "borrame.tmp");
  EXPECT_TRUE(screen_unchanged()) << "the rectangle was kept in memory";
  // round_trip has discarded the piece by now, so the file has survived the save, the restore and
  // the discard.
  EXPECT_EQ(read("borrame.tmp"), "user data");
}

TEST_F(Pieces, ASymbolicLinkIsNeverFollowed) {
  std::ofstream("target") << "precious";
  fs::create_symlink("target", "ventana.tmp");
  round_trip(10, 10, 60, 60, "ventana.tmp");
  EXPECT_TRUE(screen_unchanged());
  EXPECT_EQ(read("target"), "precious");
  // The link must still be there as a link: neither replaced by a file nor deleted with the piece.
  EXPECT_TRUE(fs::is_symlink("ventana.tmp"));
}

TEST_F(Pieces, AReadOnlyDirectoryStillGetsTheScreenBack) {
  // Root writes into read-only directories: the child then gives up root first, its groups
  // too (a root shell is in group root, which would leave it no way into the directory).
  fs::permissions(dir.path(), fs::perms::owner_read | fs::perms::owner_exec |
                                  fs::perms::others_read | fs::perms::others_exec);
  // The identity is given up in a child because the change cannot be undone, and the parent still
  // has to restore the permissions.
  int result = run_in_child(10, [&] {
    // The order matters: once setuid has given up root, the process may no longer change its
    // groups.
    if (geteuid() == 0 && (setgroups(0, nullptr) != 0 || setgid(65534) != 0 || setuid(65534) != 0))
      return 10;
    round_trip(10, 10, 60, 60, "borrame.tmp");
    // Adds up what went wrong: 1 for the screen, 2 for a file left behind, 3 for both. The 10
    // above stands apart from these sums.
    return (screen_unchanged() ? 0 : 1) + (dir.listing().empty() ? 0 : 2);
  });
  // Puts back the write permission that removing entries from the directory needs.
  fs::permissions(dir.path(), fs::perms::owner_all);
  EXPECT_EQ(result, 0);
}

TEST_F(Pieces, APieceThatCannotBeCreatedIsKeptInMemory) {
  round_trip(10, 10, 60, 60, "no-such-dir/borrame.tmp");
  EXPECT_TRUE(screen_unchanged());
  // The missing directory is not made on the way either.
  EXPECT_EQ(dir.listing(), "");
}

TEST_F(Pieces, APieceFileChangedBehindOurBackChangesNothing) {
  // Shortened, replaced by a large stranger, or removed: the pixels painted back are the
  // ones this run saved, and a stranger's file is never deleted.
  enum class Tamper { shorten, replace, remove };
  for (Tamper tamper : {Tamper::shorten, Tamper::replace, Tamper::remove}) {
    SCOPED_TRACE(static_cast<int>(tamper));
    salvapedazo(20, 20, 120, 80, "combo.tmp");
    // Six bytes hold three pixels, where the piece has 101 * 61.
    if (tamper == Tamper::shorten) fs::resize_file("combo.tmp", 6);
    // A replacement removes the old file first, so the stranger is a new file under the same name,
    // not our own rewritten.
    if (tamper != Tamper::shorten) fs::remove("combo.tmp");
    if (tamper == Tamper::replace) {
      std::ofstream out("combo.tmp", std::ios::binary);
      out << std::string(4 << 20, '\x0E');
    }
    scribble(20, 20, 120, 80);
    restaurapedazo(20, 20, 120, 80, "combo.tmp");
    discard_piece("combo.tmp");
    EXPECT_TRUE(screen_unchanged());
    // Our own file goes even when shortened; the stranger stays.
    EXPECT_EQ(dir.listing(), tamper == Tamper::replace ? "combo.tmp" : "");
    if (tamper == Tamper::replace) {
      EXPECT_EQ(fs::file_size("combo.tmp"), 4u << 20);
    }
    // Clears the stranger away before the next round; when the file is already gone this does
    // nothing.
    fs::remove("combo.tmp");
  }
}

TEST_F(Pieces, ASecondSaveOfAHeldNameRewritesOnlyOurOwnFile) {
  salvapedazo(0, 0, 9, 9, "borrame.tmp");
  salvapedazo(0, 0, 4, 0, "borrame.tmp");
  // Five pixels at two bytes each; the first save had left 200 bytes, so the old tail must be cut
  // off.
  EXPECT_EQ(fs::file_size("borrame.tmp"), 10u) << "our own file follows the new rectangle";
  // The name now leads elsewhere: neither the link nor its target is touched.
  std::ofstream("target") << "precious";
  fs::remove("borrame.tmp");
  fs::create_symlink("target", "borrame.tmp");
  // The name is still held from the second save, so this save meets a held name whose file is no
  // longer ours.
  round_trip(30, 30, 90, 90, "borrame.tmp");
  EXPECT_TRUE(screen_unchanged());
  EXPECT_EQ(read("target"), "precious");
  EXPECT_TRUE(fs::is_symlink("borrame.tmp"));
}

TEST_F(Pieces, ARestoreLargerThanThePiecePaintsOnlyWhatItHolds) {
  // Ten pixels in a single row, so the wider restore runs out of data halfway along it.
  salvapedazo(0, 0, 9, 0, "combo.tmp");
  scribble(0, 0, 19, 0);
  restaurapedazo(0, 0, 19, 0, "combo.tmp");
  discard_piece("combo.tmp");
  for (int x = 0; x < 10; ++x) EXPECT_EQ(m.pixel(x, 0), before[x]);
  // Past the end of the piece the pixels keep what was drawn there.
  for (int x = 10; x < 20; ++x) EXPECT_EQ(m.pixel(x, 0), YELLOW);
}

// A box's piece is painted back and let go by restore(), or let go on the way out when the
// program is stopped while the box is open.
TEST_F(Pieces, AScreenPieceIsLetGoEitherWay) {
  {
    ScreenPiece piece(10, 10, 60, 60, "borrame.tmp");
    EXPECT_EQ(dir.listing(), "borrame.tmp");
    scribble(10, 10, 60, 60);
    piece.restore();
    // Checked inside the scope: restore() itself lets the file go, without waiting for the
    // destructor.
    EXPECT_EQ(dir.listing(), "");
  }
  EXPECT_TRUE(screen_unchanged());
  try {
    ScreenPiece piece(10, 10, 60, 60, "ventana.tmp");
    // Leaves the scope without a restore, as a stop with the box open does; unwinding destroys the
    // piece, and that must delete its file.
    throw host::Stop{3};
  } catch (const host::Stop&) {
  }
  EXPECT_EQ(dir.listing(), "");
  // Exactly one deletion is reported.
  EXPECT_EQ(m.count_events(host::events::FileDeleted{"ventana.tmp"}), 1);
}

TEST_F(Pieces, PiecesGoIntoTheMachinesWorkDirectoryUnderTheirOwnNames) {
  fs::create_directory("propio");
  m.machine.disk.work_dir = "propio";
  // The count of events so far, so that the comparison at the end sees only those that follow.
  const size_t first = m.events_since(0).size();
  salvapedazo(10, 10, 60, 60, "borrame.tmp");
  EXPECT_EQ(dir.listing(), "propio");
  EXPECT_EQ(fs::file_size("propio/borrame.tmp"), 51u * 51u * 2u);
  scribble(10, 10, 60, 60);
  restaurapedazo(10, 10, 60, 60, "borrame.tmp");
  discard_piece("borrame.tmp");
  EXPECT_TRUE(screen_unchanged());
  EXPECT_TRUE(fs::is_empty("propio"));
  // The events carry the bare name, without the work directory, and each comes once.
  EXPECT_EQ(m.events_since(first),
            (std::vector<host::Event>{host::events::FileCreated{"borrame.tmp"},
                                      host::events::FileDeleted{"borrame.tmp"}}));
}

TEST_F(Pieces, WithoutAPlaceToWritePiecesLiveInMemoryOnly) {
  // Set after the graphics are open and before the save, which then has to do without a file.
  m.machine.disk.can_write = false;
  round_trip(10, 10, 60, 60, "borrame.tmp");
  EXPECT_TRUE(screen_unchanged());
  EXPECT_EQ(dir.listing(), "");
  EXPECT_EQ(m.count_events(host::events::FileCreated{"borrame.tmp"}), 0);
}

TEST_F(Pieces, StoppingDeletesThePiecesOfThisRunOnly) {
  std::ofstream("1menu.tmp") << "someone else's";
  salvapedazo(0, 0, 1, 1, "borrame.tmp");
  // This name is taken by a stranger's file, so the piece is held without one; discarding
  // everything must not delete the stranger by its name.
  salvapedazo(0, 0, 1, 1, "1menu.tmp");
  discard_all_pieces();
  EXPECT_EQ(dir.listing(), "1menu.tmp");
}

TEST(Fans, EachFanDrawsItsLinesInBlue) {
  TestMachine m;
  struct Case {
    int fan;
    int x, y;  // a point on one of its lines
  };
  // Points on the lines k = 0, 17, 33 of fan 0; 0, 63 and 0 of fan 1; 10 and 2 of fan 2.
  const Case cases[] = {{0, 300, 400}, {0, 639, 400}, {0, 555, 315}, {0, 639, 103}, {1, 1, 1},
                        {1, 1, 300},   {1, 631, 1},   {2, 590, 338}, {2, 635, 210}, {2, 620, 479}};
  for (const Case& c : cases) {
    m.open_graphics();
    azulillo(c.fan);
    int near = 0;  // the rasterised line passes within a pixel of the exact point
    for (int dy = -1; dy <= 1; ++dy)
      for (int dx = -1; dx <= 1; ++dx) near += m.pixel(c.x + dx, c.y + dy) == BLUE;
    EXPECT_GT(near, 0) << "fan " << c.fan << " at " << c.x << "," << c.y;
  }
  m.open_graphics();
  setcolor(RED);
  azulillo(7);
  EXPECT_EQ(getcolor(), BLUE) << "an unknown fan still leaves the colour at blue";
  // Counts every pixel that is not background; an unknown fan may draw none.
  int lit = 0;
  for (uint8_t p : m.machine.vga.pixels()) lit += p != 0;
  EXPECT_EQ(lit, 0);
}

// Each fan is exactly its lines: k-th from (300 + 10k, 400) to (640, 400 - 10k) for fan 0,
// from (1 + 10k, 1) to (1, 300 - 10k) for fan 1, from (640 - 10k, 480) to (640, 96 + 10k) for
// fan 2, drawn as one-pixel blue lines.
TEST(Fans, EachFanIsExactlyItsLines) {
  TestMachine m;
  struct Fan {
    int lines;
    int x1, y1, dx1, dy1, x2, y2, dx2, dy2;
  };
  const Fan fans[] = {{34, 300, 400, 10, 0, 640, 400, 0, -10},
                      {64, 1, 1, 10, 0, 1, 300, 0, -10},
                      {104, 640, 480, -10, 0, 640, 96, 0, 10}};
  for (int o = 0; o < 3; ++o) {
    m.open_graphics();
    setcolor(BLUE);
    const Fan& f = fans[o];
    for (int k = 0; k < f.lines; ++k)
      line(f.x1 + f.dx1 * k, f.y1 + f.dy1 * k, f.x2 + f.dx2 * k, f.y2 + f.dy2 * k);
    // A copy, because the same screen is used again for the fan itself.
    std::vector<uint8_t> want(m.machine.vga.pixels().begin(), m.machine.vga.pixels().end());
    m.open_graphics();
    azulillo(o);
    EXPECT_TRUE(std::equal(want.begin(), want.end(), m.machine.vga.pixels().begin()))
        << "fan " << o;
  }
}

TEST(Linea, EngravedAndRaisedRules) {
  TestMachine m;
  for (int bevel : {0, 1}) {
    m.open_graphics();
    // A grey ground lets both the black and the white line show, and the row between them can be
    // seen to stay untouched.
    setfillstyle(SOLID_FILL, LIGHTGRAY);
    bar(0, 0, 100, 100);
    linea(10, 20, 60, 20, bevel);
    EXPECT_EQ(m.pixel(30, 20), bevel == 0 ? BLACK : WHITE);
    EXPECT_EQ(m.pixel(30, 21), LIGHTGRAY);
    EXPECT_EQ(m.pixel(30, 22), bevel == 0 ? WHITE : BLACK);
    // The colour left behind is that of the lower line, so a caller must set its own again.
    EXPECT_EQ(getcolor(), bevel == 0 ? WHITE : BLACK);
  }
  // Red is neither of the colours a rule leaves, so its survival shows that setcolor was not
  // reached.
  setcolor(RED);
  linea(10, 50, 60, 50, 2);
  EXPECT_EQ(m.pixel(30, 50), LIGHTGRAY) << "another bevel draws nothing";
  EXPECT_EQ(getcolor(), RED);
}

TEST(Caja, BevelledBoxEdges) {
  TestMachine m;
  m.open_graphics();
  // The white points checked are the box's left, right and bottom edges moved one pixel right or
  // down; the dark grey ones are its own corners.
  caja(10, 10, 50, 30, GREEN);
  EXPECT_EQ(m.pixel(30, 20), GREEN);
  EXPECT_EQ(m.pixel(11, 20), WHITE);
  EXPECT_EQ(m.pixel(51, 20), WHITE);
  EXPECT_EQ(m.pixel(30, 31), WHITE);
  EXPECT_EQ(m.pixel(10, 10), DARKGRAY);
  EXPECT_EQ(m.pixel(50, 30), DARKGRAY);
}

}  // namespace
