/*
 * Keeps the panel's picture in memory and a texture copied from it. draw asks pixels for the
 * current picture, which is composed again only for another lit line, size or scale; the counter
 * `made_` then tells whether the texture is behind.
 */
#include "hosts/sdl/code_panel_view.h"

#include "host/code_column.h"

namespace sdl {

CodePanelView::~CodePanelView() { forget_textures(); }

void CodePanelView::forget_textures() {
  if (texture_) SDL_DestroyTexture(texture_);
  texture_ = nullptr;
}

bool CodePanelView::changed(uint64_t now_us) {
  const host::events::Code* lit = model_.lit(now_us);
  // With no line lit, only a picture that shows one is out of date.
  return lit ? !drawn_ || *drawn_ != *lit : drawn_.has_value();
}

const std::vector<uint32_t>& CodePanelView::pixels(int width, int height, int scale,
                                                   uint64_t now_us) {
  // Before the first picture with no line lit, changed() is false; the empty check gets that
  // picture made.
  if (changed(now_us) || width != width_ || height != height_ || scale != scale_ ||
      pixels_.empty()) {
    const host::events::Code* lit = model_.lit(now_us);
    drawn_ = lit ? std::optional(*lit) : std::nullopt;
    width_ = width;
    height_ = height;
    scale_ = scale;
    pixels_ = host::code_column_pixels(*code_, lit, width, height, scale);
    ++made_;
  }
  return pixels_;
}

void CodePanelView::draw(SDL_Renderer* renderer, const SDL_Rect& box, int scale, uint64_t now_us) {
  const std::vector<uint32_t>& p = pixels(box.w, box.h, scale, now_us);
  int tw = 0, th = 0;
  if (texture_) SDL_QueryTexture(texture_, nullptr, nullptr, &tw, &th);
  if (!texture_ || tw != box.w || th != box.h) {
    forget_textures();
    texture_ =
        SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGB888, SDL_TEXTUREACCESS_STATIC, box.w, box.h);
    // pixels() has left `made_` at 1 or more, so 0 forces the copy into the new texture.
    texture_made_ = 0;
  }
  if (!texture_) return;
  if (texture_made_ != made_) {
    SDL_UpdateTexture(texture_, nullptr, p.data(), box.w * 4);
    texture_made_ = made_;
  }
  SDL_RenderCopy(renderer, texture_, nullptr, &box);
}

}  // namespace sdl
