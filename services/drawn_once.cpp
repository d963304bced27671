/*
 * Keeps one captured rectangle per drawing function in the current machine's state. The first call
 * runs the function and copies the result out of the pixel memory; later calls hand that copy to
 * put_block().
 */
#include "services/drawn_once.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <map>
#include <utility>
#include <vector>

#include "pc/machine.h"

namespace {

struct Picture {
  int left, top, width, height;
  std::vector<uint8_t> pixels;  // row after row
};

// The pictures of this run, by the drawing that made them.
struct DrawnPictures {
  std::map<void (*)(), Picture> by_drawing;
};

}  // namespace

void drawn_once(int left, int top, int right, int bottom, void (*draw)()) {
  pc::Vga& screen = pc::current().vga;
  auto& pictures = pc::current().state<DrawnPictures>().by_drawing;
  // The function pointer alone is the key: a later call with other bounds still restores the first
  // rectangle.
  if (auto at = pictures.find(draw); at != pictures.end()) {
    const Picture& p = at->second;
    // An empty rectangle is kept too, so its drawing is not run again.
    if (p.width > 0 && p.height > 0)
      screen.put_block(p.left, p.top, p.width, p.height, p.pixels.data());
    return;
  }
  draw();
  // Clipped before capture because put_block() does not clip; 630..700 becomes 630..639, width 10.
  left = std::max(left, 0);
  top = std::max(top, 0);
  right = std::min(right, pc::kScreenWidth - 1);
  bottom = std::min(bottom, pc::kScreenHeight - 1);
  Picture p{left, top, std::max(0, right - left + 1), std::max(0, bottom - top + 1), {}};
  p.pixels.reserve(static_cast<size_t>(p.width) * p.height);
  const auto& shown = screen.pixels();
  for (int y = top; y < top + p.height; ++y) {
    const auto row = shown.begin() + static_cast<ptrdiff_t>(y) * pc::kScreenWidth;
    p.pixels.insert(p.pixels.end(), row + left, row + left + p.width);
  }
  pictures.emplace(draw, std::move(p));
}
