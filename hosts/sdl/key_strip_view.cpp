#include "hosts/sdl/key_strip_view.h"

#include <algorithm>
#include <cstdint>

namespace sdl {

KeyStripView::~KeyStripView() { forget_textures(); }

void KeyStripView::forget_textures() {
  for (Label& l : labels_)
    if (l.texture) SDL_DestroyTexture(l.texture);
  labels_.clear();
  made_for_size_ = 0;
}

void KeyStripView::draw(SDL_Renderer* renderer, const host::KeyLayout& layout) {
  if (layout.keys.empty()) return;
  const int size = layout.keys.front().size;
  if (size != made_for_size_) {
    forget_textures();
    made_for_size_ = size;
    for (const host::OnScreenKey& k : layout.keys) {
      const std::string text = host::key_label(k.key, language_);
      // The widest label ("Enter", five letters) takes at most four fifths of the key.
      const int scale = std::max(1, size * 4 / 5 / (8 * 5));
      Label label;
      std::vector<uint32_t> pixels = host::label_pixels(text, scale, label.width, label.height);
      label.texture = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGBA8888,
                                        SDL_TEXTUREACCESS_STATIC, label.width, label.height);
      if (label.texture) {
        SDL_UpdateTexture(label.texture, nullptr, pixels.data(), label.width * 4);
        SDL_SetTextureBlendMode(label.texture, SDL_BLENDMODE_BLEND);
      }
      labels_.push_back(label);
    }
  }
  for (size_t i = 0; i < layout.keys.size(); ++i) {
    const host::OnScreenKey& k = layout.keys[i];
    SDL_Rect square{k.x, k.y, k.size, k.size};
    SDL_SetRenderDrawColor(renderer, 51, 51, 51, 255);
    SDL_RenderFillRect(renderer, &square);
    SDL_SetRenderDrawColor(renderer, 170, 170, 170, 255);
    for (int edge = 0; edge < std::max(1, k.size / 40); ++edge) {
      SDL_Rect ring{k.x + edge, k.y + edge, k.size - 2 * edge, k.size - 2 * edge};
      SDL_RenderDrawRect(renderer, &ring);
    }
    const Label& l = labels_[i];
    if (!l.texture) continue;
    SDL_Rect at{k.x + (k.size - l.width) / 2, k.y + (k.size - l.height) / 2, l.width, l.height};
    SDL_RenderCopy(renderer, l.texture, nullptr, &at);
  }
}

}  // namespace sdl
