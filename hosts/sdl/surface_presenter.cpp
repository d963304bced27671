/*
 * Composes the machine's screen, scales it into the window's surface and sends the display only
 * the rectangles that changed. Each call of present compares the surface and layout with those
 * lay_out last recorded, and a difference redraws everything. Otherwise the bar and the code panel
 * are redrawn on their own when their look or count changes. While resend_ is set the partial
 * updates are held back, since one full update at the end covers them. open must have succeeded
 * first, as it sets window_.
 */
#include "hosts/sdl/surface_presenter.h"

#include <algorithm>
#include <cstring>

namespace sdl {

namespace {

// The screen's colour indices with the pointer on top, as the driver shows it.
void compose_indices(const pc::Machine& m, uint8_t* out) {
  std::memcpy(out, m.vga.pixels().data(), host::kFrameWidth * host::kFrameHeight);
  const pc::MouseDriver& mouse = m.mouse;
  if (!mouse.visible()) return;
  const int left = mouse.x() - mouse.hot_x(), top = mouse.y() - mouse.hot_y();
  // Clipped to the frame: with left at 630 only columns 630 to 639 are written, and a negative
  // left starts at 0.
  for (int y = std::max(top, 0); y < std::min(top + 16, host::kFrameHeight); ++y)
    for (int x = std::max(left, 0); x < std::min(left + 16, host::kFrameWidth); ++x)
      out[y * host::kFrameWidth + x] = static_cast<uint8_t>(host::index_with_cursor(m, x, y));
}

}  // namespace

bool SurfacePresenter::open(SDL_Window* window) {
  // The surface is the window system's own image, not a texture of an OpenGL.
  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  SDL_Surface* surface = SDL_GetWindowSurface(window);
  if (!surface) return false;
  const Uint32 format = surface->format->format;
  // Both formats hold four bytes a pixel with red in bits 16 to 23, which the uint32_t writes
  // below rely on.
  if (format != SDL_PIXELFORMAT_RGB888 && format != SDL_PIXELFORMAT_ARGB8888) return false;
  window_ = window;
  return true;
}

void SurfacePresenter::output_size(int& width, int& height) const {
  SDL_GetWindowSizeInPixels(window_, &width, &height);
}

void SurfacePresenter::draw_bar(SDL_Surface* surface, const BarScene& bar) {
  if (SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface)) {
    bar.view.draw(renderer, bar.bar, bar.look);
    SDL_RenderFlush(renderer);
    // Must come before the renderer is destroyed, because its textures go with it.
    bar.view.forget_textures();
    SDL_DestroyRenderer(renderer);
  }
  bar_look_ = bar.look;
}

void SurfacePresenter::draw_code(SDL_Surface* surface, const CodeScene& code) {
  auto* out = static_cast<uint32_t*>(surface->pixels);
  // The pitch is in bytes and may exceed the width, so rows are stepped by pitch / 4 pixels.
  const int stride = surface->pitch / 4;
  const SDL_Rect& b = code.box;
  // Cuts the panel at the right and bottom edges only, so the box's corner must not be negative.
  for (int y = 0; y < b.h && b.y + y < surface->h; ++y)
    for (int x = 0; x < b.w && b.x + x < surface->w; ++x)
      out[static_cast<size_t>(b.y + y) * stride + b.x + x] =
          (*code.pixels)[static_cast<size_t>(y) * b.w + x];
  code_made_ = code.made;
}

// A new size or layout: black all over, the keys and the bar, then the whole picture.
void SurfacePresenter::lay_out(SDL_Surface* surface, const host::KeyLayout& layout,
                               KeyStripView& keys, const BarScene* bar) {
  SDL_FillRect(surface, nullptr, 0);
  if (!layout.keys.empty()) {
    if (SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface)) {
      keys.draw(renderer, layout);
      SDL_RenderFlush(renderer);
      keys.forget_textures();  // they belong to this renderer
      SDL_DestroyRenderer(renderer);
    }
  }
  if (bar) draw_bar(surface, *bar);
  // Height 0 stands for no bar, so a bar that appears or goes away also counts as a new layout.
  bar_height_ = bar ? bar->bar.height : 0;
  scaler_.set_view(layout.picture);
  surface_ = surface;
  width_ = surface->w;
  height_ = surface->h;
  view_ = layout.picture;
  keys_shown_ = layout.keys.size();
  resend_ = true;
}

void SurfacePresenter::present(const pc::Machine& machine, const host::KeyLayout& layout,
                               KeyStripView& keys, const BarScene* bar, const CodeScene* code) {
  SDL_Surface* surface = SDL_GetWindowSurface(window_);
  if (!surface) return;
  // After resized() surface_ is null and differs from any surface got here, which forces lay_out.
  if (surface != surface_ || surface->w != width_ || surface->h != height_ ||
      layout.picture != view_ || layout.keys.size() != keys_shown_ ||
      (bar ? bar->bar.height : 0) != bar_height_) {
    lay_out(surface, layout, keys, bar);
    // The fill has erased the panel, so it is copied even if its count is unchanged; draw_code
    // records the count, which keeps the check below from copying it twice.
    if (code) draw_code(surface, *code);
  } else if (bar && bar->look != bar_look_) {
    draw_bar(surface, *bar);
    const SDL_Rect rect{0, bar->bar.y, surface->w, bar->bar.height};
    if (!resend_) SDL_UpdateWindowSurfaceRects(window_, &rect, 1);
  }
  if (code && code->made != code_made_) {
    draw_code(surface, *code);
    if (!resend_) SDL_UpdateWindowSurfaceRects(window_, &code->box, 1);
  }
  auto* out = static_cast<uint32_t*>(surface->pixels);
  const int stride = surface->pitch / 4;
  host::FrameRect changed;
  if (machine.mode() == pc::VideoMode::text) {
    host::compose_frame(machine, text_);
    changed = scaler_.update_rgb(text_.data(), out, stride);
  } else {
    compose_indices(machine, indices_.data());
    changed = scaler_.update(indices_.data(), host::colours_of(machine), out, stride);
  }
  if (resend_) {
    SDL_UpdateWindowSurface(window_);
    resend_ = false;
  } else if (!changed.empty()) {
    const SDL_Rect rect{changed.x, changed.y, changed.width, changed.height};
    SDL_UpdateWindowSurfaceRects(window_, &rect, 1);
  }
}

}  // namespace sdl
