#include "gfx/icons.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>

#include "gfx/graphics.h"

namespace {

// Opens a data file for reading. The open itself cannot block (a named pipe would wait
// for a writer for ever), and anything but a regular file (a pipe, a device, a socket, a
// directory) counts as missing, since reading it would draw garbage or block.
std::FILE* open_data(const char* nombre) {
  int fd = ::open(nombre, O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
  if (fd < 0) return nullptr;
  struct stat st;
  if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    ::close(fd);
    return nullptr;
  }
  std::FILE* f = fdopen(fd, "rb");
  if (!f) ::close(fd);
  return f;
}

// Reads record `k` (from 1) of an open file into `r`; cells the file does not hold are 0.
// Returns false when the file ends before the record starts.
bool read_record(std::FILE* f, int k, reg& r) {
  std::memset(&r, 0, sizeof r);
  if (std::fseek(f, static_cast<long>(k - 1) * kIconBytes, SEEK_SET) != 0) return false;
  unsigned char bytes[kIconBytes];
  size_t n = std::fread(bytes, 1, sizeof bytes, f);
  if (n == 0) return false;
  for (size_t i = 0; i + 1 < n; i += 2) {
    int cell = static_cast<int>(i / 2);
    r.matriz[cell / kIconSize][cell % kIconSize] =
        static_cast<int16_t>(bytes[i] | (bytes[i + 1] << 8));
  }
  return true;
}

void draw_record(int x, int y, const reg& r) {
  for (int i = 0; i < kIconSize; ++i)
    for (int j = 0; j < kIconSize; ++j)
      if (r.matriz[i][j] != kTransparent) putpixel(x + j, y + i, r.matriz[i][j]);
}

}  // namespace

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

// Data files are opened read-only: the program never writes them, and a read-only
// installation must still show its pictures.
int despliega_icono(int x, int y, const char* nombre) {
  std::FILE* f = open_data(nombre);
  if (!f) return 0;
  reg r;
  read_record(f, 1, r);
  std::fclose(f);
  draw_record(x, y, r);
  return 1;
}

int decir(int x, int y, const char* texto, const char* nombre) {
  std::FILE* f = open_data(nombre);
  if (!f) return 0;
  int pen = x;
  for (const unsigned char* p = reinterpret_cast<const unsigned char*>(texto); *p; ++p) {
    if (*p == ' ') {
      pen += kSpaceAdvance;
      continue;
    }
    int k = glyph_record(*p);
    if (k == 0) continue;
    reg r;
    // A glyph beyond the end of a short letter file draws nothing but keeps its place.
    if (read_record(f, k, r)) draw_record(pen, y, r);
    pen += kGlyphAdvance;
  }
  std::fclose(f);
  return 1;
}
