/*
 * Makes a label's texture once from its pixels, then draws faces with it in three layers: fill,
 * edge, label. The caller keeps the KeyLabel and must destroy it, as the struct has no destructor.
 */
#include "hosts/sdl/key_face.h"

#include <algorithm>

namespace sdl {

KeyLabel make_key_label(SDL_Renderer* renderer, const std::vector<uint32_t>& pixels, int width,
                        int height) {
  KeyLabel label{nullptr, width, height};
  if (pixels.empty()) return label;
  label.texture = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGBA8888, SDL_TEXTUREACCESS_STATIC,
                                    width, height);
  if (label.texture) {
    SDL_UpdateTexture(label.texture, nullptr, pixels.data(), width * 4);
    // Without blending, the label's transparent pixels would overwrite the fill.
    SDL_SetTextureBlendMode(label.texture, SDL_BLENDMODE_BLEND);
  }
  return label;
}

void destroy_key_label(KeyLabel& label) {
  if (label.texture) SDL_DestroyTexture(label.texture);
  // Cleared so that a second call does not destroy the texture twice.
  label = KeyLabel{};
}

void draw_key_face(SDL_Renderer* renderer, const SDL_Rect& box, SDL_Color fill,
                   const KeyLabel& label) {
  SDL_SetRenderDrawColor(renderer, fill.r, fill.g, fill.b, 255);
  SDL_RenderFillRect(renderer, &box);
  SDL_SetRenderDrawColor(renderer, 170, 170, 170, 255);
  // One-pixel rings, each inside the last: a height of 120 gives three, and 30 still gives one.
  for (int edge = 0; edge < std::max(1, box.h / 40); ++edge) {
    SDL_Rect ring{box.x + edge, box.y + edge, box.w - 2 * edge, box.h - 2 * edge};
    SDL_RenderDrawRect(renderer, &ring);
  }
  if (!label.texture) return;
  SDL_Rect at{box.x + (box.w - label.width) / 2, box.y + (box.h - label.height) / 2, label.width,
              label.height};
  SDL_RenderCopy(renderer, label.texture, nullptr, &at);
}

}  // namespace sdl
