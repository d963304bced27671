// Draws every picture and every glyph of the run directory, enlarged four times, on a
// neutral and on the blue dotted background, and the title banner as the program draws
// it, into one PNG. Run in the run directory: contact_sheet OUT.png
#include <cstdint>
#include <cstdio>
#include <string>
#include <utility>
#include <vector>

#include "generated/data_files.h"
#include "host/frame.h"
#include "hosts/headless/headless_host.h"
#include "hosts/headless/png_writer.h"
#include "pc/machine.h"
#include "services/graphics.h"
#include "services/icons.h"

namespace {

constexpr int kZoom = 4;
constexpr int kTile = 32 * kZoom + 8;
constexpr int kColumns = 8;

struct Sheet {
  int width, height;
  std::vector<uint32_t> rgb;
  Sheet(int w, int h) : width(w), height(h), rgb(static_cast<size_t>(w) * h, 0x404040) {}
  // Copies a screen area, enlarged, to (x, y) of the sheet.
  void copy(const pc::Machine& m, int sx, int sy, int w, int h, int zoom, int x, int y) {
    std::vector<uint32_t> frame;
    host::compose_frame(m, frame);
    for (int j = 0; j < h * zoom; ++j)
      for (int i = 0; i < w * zoom; ++i) {
        int tx = x + i, ty = y + j;
        if (tx < width && ty < height)
          rgb[static_cast<size_t>(ty) * width + tx] =
              frame[(sy + j / zoom) * host::kFrameWidth + sx + i / zoom];
      }
  }
};

void background(bool dotted) {
  setfillstyle(dotted ? CLOSE_DOT_FILL : SOLID_FILL, dotted ? BLUE : LIGHTGRAY);
  bar(0, 0, 639, 479);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: contact_sheet OUT.png\n");
    return 2;
  }
  headless::HeadlessHost host;
  pc::Machine machine(host);
  pc::bind(&machine);
  int driver = DETECT, mode = 0;
  initgraph(&driver, &mode, "");

  std::vector<std::pair<std::string, int>> items;  // file, glyph record (0: a picture)
  for (const char* p : data_files::kPictures) items.emplace_back(p, 0);
  for (int k = 1; k <= 39; ++k) items.emplace_back(data_files::kLetters, k);
  const char* kGlyphChars = "ABCDEFGHIJKLMNOPQRSTUVWXYZ\xA5.-+123456789";

  int rows = (static_cast<int>(items.size()) + kColumns - 1) / kColumns;
  int banner_height = 48 * 2 + 8;
  Sheet sheet(kColumns * kTile * 2 + 8, rows * kTile + banner_height + 8);
  for (int pass = 0; pass < 2; ++pass) {
    background(pass == 1);
    for (size_t n = 0; n < items.size(); ++n) {
      const auto& [file, record] = items[n];
      int slot = static_cast<int>(n) % 40;
      int sx = (slot % 10) * 40 + 4, sy = (slot / 10) * 40 + 4;
      if (n % 40 == 0) background(pass == 1);
      if (record == 0) {
        despliega_icono(sx, sy, file.c_str());
      } else {
        char text[2] = {kGlyphChars[record - 1], 0};
        decir(sx, sy, text, file.c_str());
      }
      int col = static_cast<int>(n) % kColumns, row = static_cast<int>(n) / kColumns;
      sheet.copy(machine, sx, sy, 32, 32, kZoom, pass * (kColumns * kTile + 8) + col * kTile,
                 row * kTile);
    }
  }
  background(true);
  decir(10, 200, "Trivanta", "colores.fcc");
  sheet.copy(machine, 0, 192, 320, 48, 2, 8, rows * kTile + 4);
  pc::bind(nullptr);
  return headless::write_png(argv[1], sheet.rgb, sheet.width, sheet.height) ? 0 : 1;
}
