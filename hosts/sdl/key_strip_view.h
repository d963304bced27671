// The on-screen keys drawn in the window: a dark square with a light edge for each key,
// its label in the console font, white, as large as the key allows.
#pragma once

#include <SDL.h>

#include <string>
#include <utility>
#include <vector>

#include "host/key_strip.h"
#include "hosts/sdl/key_face.h"

namespace sdl {

class KeyStripView {
 public:
  KeyStripView() = default;
  ~KeyStripView();
  KeyStripView(const KeyStripView&) = delete;
  KeyStripView& operator=(const KeyStripView&) = delete;

  void set_language(std::string language) { language_ = std::move(language); }
  void draw(SDL_Renderer* renderer, const host::KeyLayout& layout);
  // The labels' textures are lost with the renderer's: made again at the next draw.
  void forget_textures();

 private:
  std::string language_ = "es";
  int made_for_size_ = 0;
  std::vector<KeyLabel> labels_;
};

}  // namespace sdl
