// A key's face as the window draws its own keys (the on-screen keys, the lesson player's
// controls): a filled rectangle with a light edge and its label, white on transparent, in
// the middle.
#pragma once

#include <SDL.h>

#include <cstdint>
#include <vector>

namespace sdl {

struct KeyLabel {
  SDL_Texture* texture = nullptr;
  int width = 0, height = 0;
};

// A label's texture for `renderer`, from RGBA pixels as host::label_pixels makes them; no
// texture for no pixels or when the renderer cannot make one.
KeyLabel make_key_label(SDL_Renderer* renderer, const std::vector<uint32_t>& pixels, int width,
                        int height);
void destroy_key_label(KeyLabel& label);

// The face: `box` filled with `fill`, its edge a fortieth of its height (at least a pixel).
void draw_key_face(SDL_Renderer* renderer, const SDL_Rect& box, SDL_Color fill,
                   const KeyLabel& label);

}  // namespace sdl
