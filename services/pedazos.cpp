#include "services/pedazos.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "pc/machine.h"
#include "services/graphics.h"
#include "services/raton.h"

namespace {

// A saved rectangle. Its pixels are always kept here, so that what is painted back is
// what this run saved, whatever happens to the file. The file is made as a new file
// only, and its descriptor stays open: while the descriptor is held the file's inode
// cannot be reused, so comparing it with what the name refers to now tells whether the
// name is still our file.
struct Piece {
  std::vector<uint8_t> bytes;
  int fd = -1;
};

struct PieceStore {
  std::map<std::string, Piece> pieces;
};
std::map<std::string, Piece>& store() { return pc::current().state<PieceStore>().pieces; }

void note(const host::Event& what) { pc::current().report(what); }

bool write_all(int fd, const std::vector<uint8_t>& bytes) {
  size_t done = 0;
  while (done < bytes.size()) {
    ssize_t n = ::pwrite(fd, bytes.data() + done, bytes.size() - done, static_cast<off_t>(done));
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    done += static_cast<size_t>(n);
  }
  return true;
}

// Where the piece named `name` is kept: in the machine's directory for the program's files.
std::string path_of(const std::string& name) { return pc::current().disk.work_path(name); }

// True while `path` is the very file this run made for the piece (not a file put in its
// place, nor a link to anything).
bool still_ours(const std::string& path, const Piece& piece) {
  struct stat held, now;
  if (piece.fd < 0 || ::fstat(piece.fd, &held) != 0) return false;
  if (::lstat(path.c_str(), &now) != 0 || !S_ISREG(now.st_mode)) return false;
  return held.st_dev == now.st_dev && held.st_ino == now.st_ino;
}

// Lets go of the file: deleted only while the name still refers to our own file.
void release_file(const std::string& name, Piece& piece) {
  if (piece.fd < 0) return;
  const std::string path = path_of(name);
  if (still_ours(path, piece) && ::unlink(path.c_str()) == 0) note(host::events::FileDeleted{name});
  ::close(piece.fd);
  piece.fd = -1;
}

// Writes the piece's file: through the descriptor while the name is still ours, else as a
// new file that must not exist yet. A file that cannot be had leaves the piece in memory.
void write_file(const std::string& name, Piece& piece) {
  const std::string path = path_of(name);
  if (still_ours(path, piece)) {
    if (::ftruncate(piece.fd, 0) == 0) write_all(piece.fd, piece.bytes);
    return;
  }
  if (piece.fd >= 0) {  // the name was taken over: it is no longer ours to touch
    ::close(piece.fd);
    piece.fd = -1;
  }
  if (!pc::current().disk.can_write) return;
  int fd =
      ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK, 0600);
  if (fd < 0) return;
  piece.fd = fd;
  note(host::events::FileCreated{name});
  pc::current().at_end("screen pieces", discard_all_pieces);  // however the run ends
  write_all(fd, piece.bytes);
}

}  // namespace

void salvapedazo(int left, int top, int right, int bottom, const char* file) {
  Piece& piece = store()[file];
  piece.bytes.clear();
  const pc::Vga& screen = pc::current().vga;
  if (left <= right && top <= bottom) {
    const int width = right - left + 1;
    piece.bytes.reserve(static_cast<size_t>(width) * (bottom - top + 1) * 2);
    for (int y = top; y <= bottom; ++y) {
      size_t at = piece.bytes.size();
      piece.bytes.resize(at + static_cast<size_t>(width) * 2);  // zeros: off the screen
      uint8_t* row = piece.bytes.data() + at;
      if (y < 0 || y >= pc::kScreenHeight) continue;
      const uint8_t* pixels = &screen.pixels()[static_cast<size_t>(y) * pc::kScreenWidth];
      for (int x = std::max(left, 0); x <= std::min(right, pc::kScreenWidth - 1); ++x)
        row[2 * (x - left)] = pixels[x];  // the high byte of a 4-bit colour is 0
    }
  }
  write_file(file, piece);
}

void restaurapedazo(int left, int top, int right, int bottom, const char* file) {
  static const std::vector<uint8_t> kNothing;
  auto found = store().find(file);
  const std::vector<uint8_t>& bytes = found != store().end() ? found->second.bytes : kNothing;
  borrar_raton();
  pc::Vga& screen = pc::current().vga;
  if (left <= right && top <= bottom) {
    const int width = right - left + 1;
    std::vector<uint8_t> colours(static_cast<size_t>(width));
    size_t at = 0;
    for (int y = top; y <= bottom; ++y) {
      for (int i = 0; i < width; ++i, at += 2)  // a smaller piece paints only what it holds
        colours[i] = at + 1 < bytes.size() ? bytes[at] & 0x0F : pc::Vga::kKeep;
      screen.put_row(left, y, colours.data(), width);
    }
  }
  sacar_raton();
}

void discard_piece(const char* file) {
  auto found = store().find(file);
  if (found == store().end()) return;
  release_file(found->first, found->second);
  store().erase(found);
}

void discard_all_pieces() {
  for (auto& [name, piece] : store()) release_file(name, piece);
  store().clear();
}

ScreenPiece::ScreenPiece(int left, int top, int right, int bottom, std::string file)
    : left_(left), top_(top), right_(right), bottom_(bottom), file_(std::move(file)) {
  salvapedazo(left_, top_, right_, bottom_, file_.c_str());
}

ScreenPiece::~ScreenPiece() {
  if (held_) discard_piece(file_.c_str());
}

void ScreenPiece::restore() {
  restaurapedazo(left_, top_, right_, bottom_, file_.c_str());
  discard_piece(file_.c_str());
  held_ = false;
}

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

void linea(int x1, int y1, int x2, int y2, int bevel) {
  if (bevel != 0 && bevel != 1) return;
  int upper = bevel == 0 ? BLACK : WHITE;
  int lower = bevel == 0 ? WHITE : BLACK;
  setcolor(upper);
  line(x1, y1, x2, y2);
  setcolor(lower);
  line(x1, y1 + 2, x2, y2 + 2);
}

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
