/*
 * Enlarges a picture of two-byte cells into an RGBA surface and hands it to SDL as the window's
 * icon.
 */
#include "hosts/sdl/window_icon.h"

#include <cstdint>

#include "pc/vga.h"
#include "services/icons.h"

namespace sdl {

void set_window_icon(SDL_Window* window, const std::vector<unsigned char>& cells, int scale) {
  if (cells.size() < static_cast<size_t>(kIconBytes)) return;
  int side = kIconSize * scale;
  SDL_Surface* icon = SDL_CreateRGBSurfaceWithFormat(0, side, side, 32, SDL_PIXELFORMAT_RGBA32);
  if (!icon) return;
  pc::Vga vga;  // the standard colours
  for (int y = 0; y < side; ++y) {
    auto* row = static_cast<uint8_t*>(icon->pixels) + y * icon->pitch;
    for (int x = 0; x < side; ++x) {
      // At scale 4, x = 9 and y = 5 give cell 1 * kIconSize + 2.
      int i = (y / scale) * kIconSize + x / scale;
      // Low byte first.
      int cell = cells[2 * i] | cells[2 * i + 1] << 8;
      uint8_t* p = row + 4 * x;
      if (cell == kTransparent) {
        p[0] = p[1] = p[2] = p[3] = 0;
        continue;
      }
      vga.rgb_of_index(cell, p);
      p[3] = 255;
    }
  }
  SDL_SetWindowIcon(window, icon);
  // SDL keeps its own copy of the icon, so the surface can go.
  SDL_FreeSurface(icon);
}

}  // namespace sdl
