/*
 * Draws each key of a layout with a label texture kept between draws. The labels are made at the
 * first draw and again when the key size changes or the textures were forgotten.
 */
#include "hosts/sdl/key_strip_view.h"

#include <algorithm>
#include <cstdint>

namespace sdl {

KeyStripView::~KeyStripView() { forget_textures(); }

void KeyStripView::forget_textures() {
  for (KeyLabel& l : labels_) destroy_key_label(l);
  labels_.clear();
  // No longer matches a real key size, so the next draw makes the labels again.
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
      int width = 0, height = 0;
      std::vector<uint32_t> pixels = host::label_pixels(text, scale, width, height);
      labels_.push_back(make_key_label(renderer, pixels, width, height));
    }
  }
  // Labels are paired with keys by position.
  for (size_t i = 0; i < layout.keys.size(); ++i) {
    const host::OnScreenKey& k = layout.keys[i];
    draw_key_face(renderer, {k.x, k.y, k.size, k.size}, {51, 51, 51, 255}, labels_[i]);
  }
}

}  // namespace sdl
