#include "services/icons.h"

#include <algorithm>
#include <array>
#include <map>
#include <utility>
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

// A record's 32 x 32 colours (kKeep where transparent); cells the file does not hold are 0
// (black).
using Picture = std::array<uint8_t, kIconSize * kIconSize>;

Picture decode_record(const unsigned char* p, size_t cells) {
  Picture colours;
  for (size_t i = 0; i < colours.size(); ++i) {
    if (i >= cells) {
      colours[i] = BLACK;
      continue;
    }
    const unsigned char* cell = p + 2 * i;
    bool transparent = cell[0] == kTransparent && cell[1] == 0;
    colours[i] = transparent ? pc::Vga::kKeep : static_cast<uint8_t>(cell[0] & 0x0F);
  }
  return colours;
}

// The records drawn in this run, decoded once: the same few icons are drawn again at every
// repaint. Each keeps the bytes it was decoded from, so a file that changed is decoded anew.
struct DecodedRecords {
  struct Entry {
    std::vector<unsigned char> source;
    Picture colours;
  };
  std::map<std::pair<const void*, int>, Entry> entries;
};

const Picture& decoded(const std::vector<unsigned char>& bytes, int k) {
  const size_t start = std::min(record_start(k), bytes.size());
  const size_t length = std::min(bytes.size() - start, static_cast<size_t>(kIconBytes));
  const unsigned char* p = bytes.data() + start;
  auto& entries = pc::current().state<DecodedRecords>().entries;
  DecodedRecords::Entry& entry = entries[{&bytes, k}];
  if (entry.source.size() != length || !std::equal(p, p + length, entry.source.begin())) {
    entry.source.assign(p, p + length);
    entry.colours = decode_record(p, length / 2);
  }
  return entry.colours;
}

// Draws record `k` (from 1) of a file's bytes at x, y, row by row.
void draw_record(int x, int y, const std::vector<unsigned char>& bytes, int k) {
  const Picture& colours = decoded(bytes, k);
  pc::Vga& screen = pc::current().vga;
  for (int i = 0; i < kIconSize; ++i)
    screen.put_row(x, y + i, &colours[static_cast<size_t>(i) * kIconSize], kIconSize);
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
