// The picture drawn straight into the window's surface, for a window without a hardware
// renderer: only the output pixels a change reaches are scaled again and sent to the
// display, the black around the picture (and the on-screen keys) are drawn only when the
// layout changes, and a change of colours recomputes the output from the indices.
#pragma once

#include <SDL.h>

#include <array>
#include <cstdint>
#include <vector>

#include "host/frame.h"
#include "host/key_strip.h"
#include "hosts/sdl/key_strip_view.h"
#include "hosts/sdl/picture_scaler.h"
#include "hosts/sdl/player_bar_view.h"
#include "pc/machine.h"

namespace sdl {

// The code panel to copy into the window, as a presenter is handed it: its box, its
// picture (0xRRGGBB) and how many times that was made.
struct CodeScene {
  SDL_Rect box;
  const std::vector<uint32_t>* pixels;
  uint64_t made;
};

class SurfacePresenter {
 public:
  // Takes over the drawing of `window`; false when its surface is not 32-bit 0xRRGGBB
  // (a renderer draws it then).
  bool open(SDL_Window* window);
  // The window's size in output pixels.
  void output_size(int& width, int& height) const;
  // Shows the machine's screen as `layout` places it, the on-screen keys drawn by `keys`,
  // the lesson player's bar and the code panel when there are.
  void present(const pc::Machine& machine, const host::KeyLayout& layout, KeyStripView& keys,
               const BarScene* bar = nullptr, const CodeScene* code = nullptr);
  // The window was exposed: all of it is sent to the display again.
  void invalidate() { resend_ = true; }
  // The window's size changed: SDL makes its surface anew (the same size again, perhaps at
  // the same address, after a resize there and back), so all of it is drawn again.
  void resized() { surface_ = nullptr; }

 private:
  void lay_out(SDL_Surface* surface, const host::KeyLayout& layout, KeyStripView& keys,
               const BarScene* bar);
  // Draws the bar into `surface` (its textures belong to a renderer made for it).
  void draw_bar(SDL_Surface* surface, const BarScene& bar);
  // Copies the code panel into `surface`.
  void draw_code(SDL_Surface* surface, const CodeScene& code);

  SDL_Window* window_ = nullptr;
  PictureScaler scaler_;
  std::array<uint8_t, host::kFrameWidth * host::kFrameHeight> indices_{};  // with the pointer
  std::vector<uint32_t> text_;      // the text screen as 0xRRGGBB
  SDL_Surface* surface_ = nullptr;  // the surface last drawn into, and its layout
  int width_ = 0, height_ = 0;
  host::Viewport view_;
  size_t keys_shown_ = 0;
  int bar_height_ = 0;
  uint64_t code_made_ = 0;
  PlayerBarView::Look bar_look_;
  bool resend_ = true;
};

}  // namespace sdl
