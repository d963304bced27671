// The code panel in the window (--code, F3 shows and hides it): the model that says which
// line is lit on the window's clock, and its picture, made again only when what it shows
// changes. A renderer draws the picture through a texture, the surface presenter copies it.
#pragma once

#include <SDL.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "host/code_panel.h"
#include "host/code_text.h"
#include "pc/event.h"

namespace sdl {

class CodePanelView {
 public:
  CodePanelView() = default;
  ~CodePanelView();
  CodePanelView(const CodePanelView&) = delete;
  CodePanelView& operator=(const CodePanelView&) = delete;

  void set_language(const std::string& language) { code_ = &host::program_code(language); }
  bool shown() const { return shown_; }
  void set_shown(bool on) { shown_ = on; }
  // A line the program told, at the window's time `now_us`.
  void told(const host::events::Code& code, uint64_t now_us) { model_.told(code, now_us); }
  // Whether the panel would show something else at `now_us` than it last showed.
  bool changed(uint64_t now_us);
  // The panel's picture for a box of `width` x `height` at `scale`, as 0xRRGGBB, and how
  // many times it was made (a presenter copies it again when that changes).
  const std::vector<uint32_t>& pixels(int width, int height, int scale, uint64_t now_us);
  uint64_t made() const { return made_; }
  // Draws it into `box` through the renderer.
  void draw(SDL_Renderer* renderer, const SDL_Rect& box, int scale, uint64_t now_us);
  // The texture is lost with the renderer's: made again at the next draw.
  void forget_textures();

 private:
  const host::CodeText* code_ = &host::program_code("es");
  bool shown_ = false;
  host::CodePanel model_;
  std::optional<host::events::Code> drawn_;
  int width_ = 0, height_ = 0, scale_ = 0;
  std::vector<uint32_t> pixels_;
  uint64_t made_ = 0;
  SDL_Texture* texture_ = nullptr;
  uint64_t texture_made_ = 0;
};

}  // namespace sdl
