/*
 * Copies screen rectangles to piece files and back, and draws lines and boxes. One store, keyed by
 * file name, is shared by saving, restoring and discarding: it knows which files this run made and
 * which rectangles had to stay in memory. A piece holds pixels only, not its size, so a restore
 * must be given the width and height of the save.
 */
#include "gfx/pedazos.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "gfx/graphics.h"
#include "gfx/pc/machine.h"
#include "gfx/raton.h"

namespace {

struct PieceStore {
  std::set<std::string> created;                        // files this run made and still has
  std::map<std::string, std::vector<uint8_t>> in_memory;  // rectangles no file could hold
};

PieceStore& store() {
  static PieceStore s;
  return s;
}

void note(const std::string& what) { pc::current().host().event(what); }

// A write may take fewer bytes than asked, so the loop goes on from `done`; an interrupted call is
// retried, any other failure gives the piece up.
bool write_all(int fd, const std::vector<uint8_t>& bytes) {
  size_t done = 0;
  while (done < bytes.size()) {
    ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    done += static_cast<size_t>(n);
  }
  return true;
}

// Opens a piece file for writing: our own file of this run is truncated, anything else
// must not exist yet. Returns -1 when no such file can be had.
int open_for_save(const std::string& name) {
  PieceStore& s = store();
  if (s.created.count(name)) {
    int fd = ::open(name.c_str(), O_WRONLY | O_TRUNC | O_NOFOLLOW | O_CLOEXEC);
    if (fd >= 0) return fd;
    s.created.erase(name);  // gone or replaced behind our back: start afresh
  }
  // O_EXCL makes this fail if anything has the name by now, and the caller then keeps the
  // rectangle in memory.
  int fd = ::open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
  if (fd < 0) return -1;
  s.created.insert(name);
  note("file-created " + name);
  return fd;
}

std::vector<uint8_t> read_piece(const std::string& name) {
  std::vector<uint8_t> bytes;
  PieceStore& s = store();
  auto kept = s.in_memory.find(name);
  // A kept copy goes first: it exists only when the latest save failed, and the file may then hold
  // just part of it.
  if (kept != s.in_memory.end()) return kept->second;
  if (!s.created.count(name)) return bytes;  // never read a file some other program left
  int fd = ::open(name.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
  if (fd < 0) return bytes;
  uint8_t buf[8192];
  ssize_t n;
  while ((n = ::read(fd, buf, sizeof buf)) > 0 || (n < 0 && errno == EINTR))
    if (n > 0) bytes.insert(bytes.end(), buf, buf + n);
  ::close(fd);
  return bytes;
}

}  // namespace

void salvapedazo(int left, int top, int right, int bottom, const char* file) {
  std::vector<uint8_t> bytes;
  for (int y = top; y <= bottom; ++y)
    for (int x = left; x <= right; ++x) {
      int p = getpixel(x, y);
      // Two bytes a pixel, low byte first, row by row: a 4 x 3 rectangle gives 24 bytes.
      bytes.push_back(static_cast<uint8_t>(p & 0xFF));
      bytes.push_back(static_cast<uint8_t>(p >> 8));
    }
  std::string name(file);
  PieceStore& s = store();
  // An older kept copy must go before the save, or read_piece would prefer it to the new file.
  s.in_memory.erase(name);
  int fd = open_for_save(name);
  bool saved = fd >= 0 && write_all(fd, bytes);
  if (fd >= 0) ::close(fd);
  if (!saved) s.in_memory[name] = std::move(bytes);
}

void restaurapedazo(int left, int top, int right, int bottom, const char* file) {
  std::vector<uint8_t> bytes = read_piece(file);
  borrar_raton();
  size_t at = 0;
  for (int y = top; y <= bottom; ++y)
    for (int x = left; x <= right; ++x, at += 2) {
      if (at + 1 >= bytes.size()) continue;  // a short piece paints only what it holds
      putpixel(x, y, bytes[at] | (bytes[at + 1] << 8));
    }
  sacar_raton();
}

void discard_piece(const char* file) {
  std::string name(file);
  PieceStore& s = store();
  s.in_memory.erase(name);
  // A name this run did not create is left on the disk.
  if (!s.created.count(name)) return;
  s.created.erase(name);
  if (::unlink(name.c_str()) == 0) note("file-deleted " + name);
}

void discard_all_pieces() {
  PieceStore& s = store();
  s.in_memory.clear();
  for (const std::string& name : s.created)
    if (::unlink(name.c_str()) == 0) note("file-deleted " + name);
  // Cleared after the loop, since erasing names inside it would upset the iteration; a file that
  // could not be deleted is forgotten too.
  s.created.clear();
}

// Each fan slides both ends of a line by 10 pixels a step: in fan 0 the first line runs from (300,
// 400) to (640, 400), the last from (630, 400) to (640, 70). Another number draws nothing but
// still sets the colour.
void azulillo(int o) {
  setcolor(BLUE);
  switch (o) {
    case 0:
      for (int k = 0; k < 34; ++k) line(300 + 10 * k, 400, 640, 400 - 10 * k);
      break;
    case 1:
      for (int k = 0; k < 64; ++k) line(1 + 10 * k, 1, 1, 300 - 10 * k);
      break;
    case 2:
      for (int k = 0; k < 104; ++k) line(640 - 10 * k, 480, 640, 96 + 10 * k);
      break;
    default:
      break;
  }
}

// Bevel 0 puts black above white, 1 white above black, two pixels apart; any other value returns
// before the colour is touched.
void linea(int x1, int y1, int x2, int y2, int bevel) {
  if (bevel != 0 && bevel != 1) return;
  int upper = bevel == 0 ? BLACK : WHITE;
  int lower = bevel == 0 ? WHITE : BLACK;
  setcolor(upper);
  line(x1, y1, x2, y2);
  setcolor(lower);
  line(x1, y1 + 2, x2, y2 + 2);
}

// The white lines at the right and bottom lie one pixel outside the box: caja(10, 10, 50, 30, c)
// paints up to x 51 and y 31, which a saved rectangle under it must cover.
void caja(int x, int y, int xf, int yf, int col) {
  setfillstyle(SOLID_FILL, col);
  bar(x, y, xf, yf);
  setcolor(WHITE);
  line(x + 1, y + 1, x + 1, yf - 1);
  line(x + 1, y + 1, xf - 1, y + 1);
  line(xf + 1, y, xf + 1, yf + 1);
  line(x, yf + 1, xf + 1, yf + 1);
  setcolor(DARKGRAY);
  rectangle(x, y, xf, yf);
}
