// Icon and letter files: drawing rules, short and broken files, and the shipped data files.
#include "services/icons.h"

#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

#include "services/graphics.h"
#include "test_machine.h"

namespace {

namespace fs = std::filesystem;

// Writes cells as a file of little-endian 16-bit words.
void write_cells(const std::string& name, const std::vector<int>& cells) {
  std::ofstream out(name, std::ios::binary);
  for (int c : cells) {
    // Low byte first: 0x010E goes out as 0E 01. The masks cut each half to one byte, so only the
    // low 16 bits of a cell reach the file.
    out.put(static_cast<char>(c & 0xFF));
    out.put(static_cast<char>((c >> 8) & 0xFF));
  }
}

// The default of 1024 cells is one picture of 32 by 32, which write_cells turns into 2048 bytes.
std::vector<int> filled(int value, int count = 1024) { return std::vector<int>(count, value); }

class Icons : public ::testing::Test {
 protected:
  // Tests also call this midway to wipe what they drew. The whole screen turns light grey, so a
  // later count of LIGHTGRAY tells how many pixels stayed untouched.
  void SetUp() override {
    m.open_graphics();
    setfillstyle(SOLID_FILL, LIGHTGRAY);
    bar(0, 0, 639, 479);
  }
  // Both corners are included: 100 to 131 spans 32 columns, so a full picture counts 32 * 32 =
  // 1024.
  int count(int x1, int y1, int x2, int y2, int colour) const {
    int n = 0;
    for (int y = y1; y <= y2; ++y)
      for (int x = x1; x <= x2; ++x) n += m.pixel(x, y) == colour;
    return n;
  }
  // A letter file whose glyph k is a solid square of colour k (1..39).
  void letter_file(const std::string& name, int records = 39) {
    std::vector<int> cells;
    for (int k = 1; k <= records; ++k) {
      // Colour 7 is the grey background, on which a glyph would not show, so records 7, 23 and 39
      // take colour 1 instead. A test that looks up a glyph's colour has to repeat this mapping.
      std::vector<int> r = filled(k % 16 == 7 ? 1 : k % 16);
      cells.insert(cells.end(), r.begin(), r.end());
    }
    write_cells(name, cells);
  }
  ScratchDir dir;
  TestMachine m;
};

TEST_F(Icons, TransparentAndBlackIcons) {
  write_cells("clear.icc", filled(17));
  write_cells("black.icc", filled(0));
  // Cell 17 leaves the pixel under it alone, so the call reports success though nothing on the
  // screen changes.
  EXPECT_EQ(despliega_icono(100, 100, "clear.icc"), 1);
  EXPECT_EQ(count(0, 0, 639, 479, LIGHTGRAY), 640 * 480);
  EXPECT_EQ(despliega_icono(100, 100, "black.icc"), 1);
  EXPECT_EQ(count(100, 100, 131, 131, BLACK), 1024);
  EXPECT_EQ(count(0, 0, 639, 479, BLACK), 1024);
}

TEST_F(Icons, CellsAreRowMajorLittleEndianAndOnlyTheLowBitsCount) {
  std::vector<int> cells = filled(17);
  cells[0 * 32 + 5] = 4;       // row 0, column 5
  // Read in the wrong byte order this cell would be 0x0E01 and give colour 1, not 14. Row 3,
  // column 0 lands at (10 + 0, 20 + 3).
  cells[3 * 32 + 0] = 0x010E;  // a high byte; colour 14 after the low four bits
  cells[31 * 32 + 31] = 33;    // out of 0..17: handed on, low bits give 1
  write_cells("cells.icc", cells);
  despliega_icono(10, 20, "cells.icc");
  EXPECT_EQ(m.pixel(15, 20), RED);
  EXPECT_EQ(m.pixel(10, 23), YELLOW);
  EXPECT_EQ(m.pixel(41, 51), BLUE);
  EXPECT_EQ(count(0, 0, 639, 479, LIGHTGRAY), 640 * 480 - 3);
}

TEST_F(Icons, ShortEmptyOverlongAndMissingFiles) {
  // 512 cells are 16 full rows, so the picture's lower half has to come from padding, which is
  // black and not transparent.
  std::vector<int> half = filled(RED, 512);
  write_cells("short.icc", half);
  despliega_icono(0, 0, "short.icc");
  EXPECT_EQ(count(0, 0, 31, 15, RED), 512) << "the cells the file holds";
  EXPECT_EQ(count(0, 16, 31, 31, BLACK), 512) << "the rest is 0";

  write_cells("empty.icc", {});
  EXPECT_EQ(despliega_icono(100, 0, "empty.icc"), 1);
  EXPECT_EQ(count(100, 0, 131, 31, BLACK), 1024);

  std::vector<int> longer = filled(GREEN, 1024 + 300);
  // The first surplus cell is red, so a reader that let cell 1024 wrap round to the picture's
  // first position would leave only 1023 green pixels.
  longer[1024] = RED;
  write_cells("long.icc", longer);
  despliega_icono(200, 0, "long.icc");
  EXPECT_EQ(count(200, 0, 231, 31, GREEN), 1024);

  std::ofstream("odd.icc") << "xyz";  // one and a half cells of garbage
  EXPECT_EQ(despliega_icono(300, 0, "odd.icc"), 1);
  // The first two bytes make 0x7978, whose low four bits are 8. The lone 'z' makes no cell: taken
  // as one it would give colour 10, but the next pixel is black.
  EXPECT_EQ(m.pixel(300, 0), ('x' | ('y' << 8)) & 0x0F);
  EXPECT_EQ(m.pixel(301, 0), BLACK);

  int before = count(0, 0, 639, 479, LIGHTGRAY);
  EXPECT_EQ(despliega_icono(400, 0, "missing.icc"), 0);
  EXPECT_EQ(decir(400, 0, "ABC", "missing.fcc"), 0);
  EXPECT_EQ(count(0, 0, 639, 479, LIGHTGRAY), before);
}

TEST_F(Icons, BannerPlacesGlyphsSpacesAndSkipsCharactersWithoutGlyph) {
  letter_file("letras.fcc");
  struct Case {
    const char* text;
    std::vector<std::pair<int, int>> glyphs;  // x of each drawn glyph, its record
  };
  // A glyph moves the position on by 25 pixels and a space by 32, so in "A b" the b stands at 100
  // + 25 + 32 = 157. A character without a glyph, here 0 and !, takes no room: B follows A at 125.
  const Case cases[] = {
      {"A b", {{100, 1}, {100 + 25 + 32, 2}}},
      {"A0B", {{100, 1}, {125, 2}}},
      {"A!B", {{100, 1}, {125, 2}}},
      {"\xA4.-+9", {{100, 27}, {125, 28}, {150, 29}, {175, 30}, {200, 39}}},
  };
  for (const Case& c : cases) {
    SetUp();
    EXPECT_EQ(decir(100, 50, c.text, "letras.fcc"), 1);
    for (const auto& [x, record] : c.glyphs) {
      int colour = record % 16 == 7 ? 1 : record % 16;
      // The glyph's last 7 columns lie under the next one; its first column is its own.
      EXPECT_EQ(m.pixel(x, 60), colour) << c.text << " glyph " << record << " at " << x;
    }
  }
}

TEST_F(Icons, LowerCaseAndEnieDrawTheSameBannerAsUpperCase) {
  letter_file("letras.fcc");
  decir(10, 10, "ni\xA4o azul", "letras.fcc");
  // A copy is needed, because SetUp repaints the screen before the second banner is drawn.
  std::vector<uint8_t> lower(m.machine.vga.pixels().begin(), m.machine.vga.pixels().end());
  SetUp();
  decir(10, 10, "NI\xA5O AZUL", "letras.fcc");
  EXPECT_TRUE(std::equal(lower.begin(), lower.end(), m.machine.vga.pixels().begin()));
  SetUp();
  EXPECT_EQ(decir(10, 10, "", "letras.fcc"), 1);
  EXPECT_EQ(count(0, 0, 639, 479, LIGHTGRAY), 640 * 480);
}

TEST_F(Icons, AGlyphBeyondAShortLetterFileDrawsNothingButKeepsItsPlace) {
  letter_file("short.fcc", 3);  // A, B, C only
  decir(100, 50, "AZB", "short.fcc");
  EXPECT_EQ(m.pixel(100, 60), 1);
  // Glyphs start at 100, 125 and 150 and are 32 wide, so columns 132 to 149 belong to Z alone and
  // x = 140 would show it.
  EXPECT_EQ(m.pixel(140, 60), LIGHTGRAY) << "Z has no record: nothing drawn";
  EXPECT_EQ(m.pixel(150, 60), 2) << "B stands where it would have stood";
}

TEST_F(Icons, ADirectoryOrOtherNonFileCountsAsMissing) {
  fs::create_directory("dir.icc");
  ASSERT_EQ(mkfifo("pipe.icc", 0600), 0);
  int sock = socket(AF_UNIX, SOCK_STREAM, 0);
  sockaddr_un addr{};
  addr.sun_family = AF_UNIX;
  std::snprintf(addr.sun_path, sizeof addr.sun_path, "%s/sock.icc", dir.path().c_str());
  ASSERT_EQ(bind(sock, reinterpret_cast<sockaddr*>(&addr), sizeof addr), 0);
  // Its endless zeros would read as a full picture of black cells, so wrongly drawing from it
  // would change the screen.
  fs::create_symlink("/dev/zero", "device.icc");
  // A named pipe with no writer would block a plain open for ever: run where a hang shows.
  for (const char* name : {"dir.icc", "pipe.icc", "sock.icc", "device.icc"}) {
    // Zero needs all three parts to hold: each draw that reports success adds 1, and a changed
    // screen adds 4.
    int drawn = run_in_child(10, [&] {
      return despliega_icono(0, 0, name) + decir(0, 0, "A", name) +
             (count(0, 0, 639, 479, LIGHTGRAY) == 640 * 480 ? 0 : 4);
    });
    EXPECT_EQ(drawn, 0) << name << (drawn < 0 ? " blocked" : " was drawn from");
  }
  close(sock);
}

TEST_F(Icons, DataFilesAreReadOnlyFriendly) {
  write_cells("ro.icc", filled(RED));
  // An open that also asked for write access would fail on this file for an ordinary user.
  fs::permissions("ro.icc", fs::perms::owner_read);
  EXPECT_EQ(despliega_icono(0, 0, "ro.icc"), 1);
  EXPECT_EQ(m.pixel(5, 5), RED);
}

TEST_F(Icons, PicturesAreReadFromTheMachinesDataDirectory) {
  fs::create_directory("datos");
  write_cells("datos/nodo.icc", filled(RED));
  write_cells("nodo.icc", filled(BLUE));  // the current directory's is not the one used
  m.machine.disk.data_dir = "datos";
  EXPECT_EQ(despliega_icono(100, 100, "nodo.icc"), 1);
  EXPECT_EQ(count(100, 100, 131, 131, RED), 1024);
  EXPECT_EQ(despliega_icono(200, 100, ""), 0) << "no name is no picture, in any directory";
}

TEST(DataFiles, EveryFileTheProgramNamesIsInTheRunDirectory) {
  const char* const icons[] = {
      "poke9-3.icc", "poke9-1.icc", "nodo.icc",    "tierra1.icc", "tierra2.icc", "head.icc",
      "nodos.icc",   "dino.icc",    "single.icc",  "doble.icc",   "chek1.icc",   "tache2.icc",
      "detalle.icc", "nube.icc",    "warning.icc", "error.icc",   "trian.icc"};
  for (const char* name : icons) {
    fs::path p = fs::path(RUN_DIR) / name;
    // Asserted first because file_size throws when the file is missing.
    ASSERT_TRUE(fs::exists(p)) << name;
    EXPECT_EQ(fs::file_size(p), 2048u) << name;
  }
  EXPECT_EQ(fs::file_size(fs::path(RUN_DIR) / "colores.fcc"), 39u * 2048u);
}

// Both ends of a list show the same ground symbol: three white bars, each narrower than
// the one above, centred under the wire's drop.
TEST(DataFiles, BothGroundPicturesAreCompleteGroundSymbols) {
  std::vector<std::vector<int>> bar_widths;
  for (const char* name : {"tierra1.icc", "tierra2.icc"}) {
    std::ifstream in(fs::path(RUN_DIR) / name, std::ios::binary);
    std::vector<unsigned char> bytes((std::istreambuf_iterator<char>(in)), {});
    ASSERT_EQ(bytes.size(), 2048u) << name;
    std::vector<int> widths;  // white run of each row that has one, merged into bars
    std::vector<double> centres;
    bool in_bar = false;
    for (int row = 0; row < 32; ++row) {
      // -1 marks a row without white. The width spans the first to the last white column, so a gap
      // between them would be counted in.
      int first = -1, last = -1;
      for (int col = 0; col < 32; ++col)
        if (bytes[(row * 32 + col) * 2] == WHITE) {
          if (first < 0) first = col;
          last = col;
        }
      if (first < 0) {
        in_bar = false;
        continue;
      }
      // Only a bar's top row is measured; a row without white ends the bar, so the next white row
      // starts a new one.
      if (!in_bar) {
        widths.push_back(last - first + 1);
        centres.push_back((first + last) / 2.0);
      }
      in_bar = true;
    }
    ASSERT_EQ(widths.size(), 3u) << name;
    EXPECT_GT(widths[0], widths[1]) << name;
    EXPECT_GT(widths[1], widths[2]) << name;
    // Centres are whole or half columns, such as (4 + 11) / 2.0 = 7.5, which a double holds
    // exactly, so plain equality works.
    EXPECT_EQ(centres[0], centres[2]) << name;
    bar_widths.push_back(widths);
  }
  EXPECT_EQ(bar_widths[0], bar_widths[1]) << "the two ends read alike";
}

TEST(DataFiles, DropDownArrowStaysInsideItsButton) {
  std::ifstream in(fs::path(RUN_DIR) / "trian.icc", std::ios::binary);
  std::vector<unsigned char> bytes((std::istreambuf_iterator<char>(in)), {});
  ASSERT_EQ(bytes.size(), 2048u);
  int opaque_inside = 0;
  for (int row = 0; row < 32; ++row)
    for (int col = 0; col < 32; ++col) {
      int cell = bytes[(row * 32 + col) * 2];
      // The button covers the top left 20 by 20 cells; beyond it each cell must be transparent, or
      // the arrow would paint over its surroundings.
      if (row >= 20 || col >= 20)
        EXPECT_EQ(cell, 17) << row << "," << col;
      else
        opaque_inside += cell != 17;
    }
  // Without this a picture of nothing but 17 would pass.
  EXPECT_GT(opaque_inside, 10);
}

}  // namespace
