#include "services/icons.h"

#include <algorithm>
#include <vector>

#include "pc/machine.h"
#include "services/data_file_cache.h"
#include "services/graphics.h"

namespace {

// The files drawn in this run, kept between uses; a letter file's last record is the 39th.
struct IconFiles {
  DataFileCache cache{kLetterRecords * kIconBytes};
};

const std::vector<unsigned char>* data_file(const char* nombre) {
  pc::Machine& machine = pc::current();
  const uint64_t frame = pc::frame_of(machine.host().now_us());
  DataFileCache& cache = machine.state<IconFiles>().cache;
  if (machine.disk.data_dir.empty() || !*nombre) return cache.bytes(nombre, frame);
  return cache.bytes(machine.disk.data_path(nombre).c_str(), frame);
}

size_t record_start(int k) { return static_cast<size_t>(k - 1) * kIconBytes; }

// Draws record `k` (from 1) of a file's bytes at x, y, row by row; cells the file does not
// hold are 0 (black).
void draw_record(int x, int y, const std::vector<unsigned char>& bytes, int k) {
  size_t start = std::min(record_start(k), bytes.size());
  size_t cells = std::min(bytes.size() - start, static_cast<size_t>(kIconBytes)) / 2;
  const unsigned char* p = bytes.data() + start;
  pc::Vga& screen = pc::current().vga;
  for (int i = 0; i < kIconSize; ++i) {
    uint8_t colours[kIconSize];
    size_t row_start = static_cast<size_t>(i) * kIconSize;
    int held =
        static_cast<int>(std::clamp<size_t>(cells - std::min(cells, row_start), 0, kIconSize));
    for (int j = 0; j < held; ++j) {
      const unsigned char* cell = p + 2 * (row_start + j);
      bool transparent = cell[0] == kTransparent && cell[1] == 0;
      colours[j] = transparent ? pc::Vga::kKeep : static_cast<uint8_t>(cell[0] & 0x0F);
    }
    std::fill(colours + held, colours + kIconSize, BLACK);
    screen.put_row(x, y + i, colours, kIconSize);
  }
}

}  // namespace

int filas_de_icono(const char* nombre) {
  const std::vector<unsigned char>* bytes = data_file(nombre);
  if (!bytes) return 0;
  const size_t cells = std::min(bytes->size(), static_cast<size_t>(kIconBytes)) / 2;
  if (cells < static_cast<size_t>(kIconSize * kIconSize)) return kIconSize;
  for (int row = kIconSize - 1; row >= 0; --row)
    for (int col = 0; col < kIconSize; ++col) {
      const unsigned char* cell = bytes->data() + 2 * (row * kIconSize + col);
      if (cell[0] != kTransparent || cell[1] != 0) return row + 1;
    }
  return 0;
}

int glyph_record(unsigned char c) {
  if (c >= 'a' && c <= 'z') c = static_cast<unsigned char>(c - 'a' + 'A');
  if (c >= 'A' && c <= 'Z') return c - 'A' + 1;
  if (c == 165 || c == 164) return 27;  // Ñ, ñ
  if (c == '.') return 28;
  if (c == '-') return 29;
  if (c == '+') return 30;
  if (c >= '1' && c <= '9') return 31 + (c - '1');
  return 0;
}

int despliega_icono(int x, int y, const char* nombre) {
  const std::vector<unsigned char>* bytes = data_file(nombre);
  if (!bytes) return 0;
  draw_record(x, y, *bytes, 1);
  return 1;
}

int decir(int x, int y, const char* texto, const char* nombre) {
  const std::vector<unsigned char>* bytes = data_file(nombre);
  if (!bytes) return 0;
  int pen = x;
  for (const unsigned char* p = reinterpret_cast<const unsigned char*>(texto); *p; ++p) {
    if (*p == ' ') {
      pen += kSpaceAdvance;
      continue;
    }
    int k = glyph_record(*p);
    if (k == 0) continue;
    // A glyph beyond the end of a short letter file draws nothing but keeps its place.
    if (record_start(k) < bytes->size()) draw_record(pen, y, *bytes, k);
    pen += kGlyphAdvance;
  }
  return 1;
}
