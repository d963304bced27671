#include "hosts/sdl/player_bar_view.h"

#include <algorithm>
#include <cstdint>

namespace sdl {

PlayerBarView::~PlayerBarView() { forget_textures(); }

void PlayerBarView::forget_textures() {
  for (Picture& p : pictures_) {
    if (p.texture) SDL_DestroyTexture(p.texture);
    p = Picture{};
  }
  made_for_room_ = 0;
}

PlayerBarView::Picture& PlayerBarView::picture_of(SDL_Renderer* renderer, host::PlayerAction action,
                                                  bool playing, int room) {
  if (room != made_for_room_) {
    forget_textures();
    made_for_room_ = room;
  }
  const bool pausing = action == host::PlayerAction::play_pause && playing;
  Picture& p = pictures_[2 * static_cast<int>(action) + (pausing ? 1 : 0)];
  if (p.texture) return p;
  std::vector<uint32_t> pixels =
      host::player_picture(action, playing, language_, room, p.width, p.height);
  if (pixels.empty()) return p;
  p.texture = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGBA8888, SDL_TEXTUREACCESS_STATIC,
                                p.width, p.height);
  if (p.texture) {
    SDL_UpdateTexture(p.texture, nullptr, pixels.data(), p.width * 4);
    SDL_SetTextureBlendMode(p.texture, SDL_BLENDMODE_BLEND);
  }
  return p;
}

namespace {

void fill(SDL_Renderer* renderer, SDL_Rect r, uint8_t red, uint8_t green, uint8_t blue) {
  SDL_SetRenderDrawColor(renderer, red, green, blue, 255);
  SDL_RenderFillRect(renderer, &r);
}

}  // namespace

void PlayerBarView::draw(SDL_Renderer* renderer, const host::PlayerBar& bar, const Look& look) {
  int output_width = 0, output_height = 0;
  SDL_GetRendererOutputSize(renderer, &output_width, &output_height);
  fill(renderer, {0, bar.y, output_width, bar.height}, 24, 24, 24);
  for (const host::PlayerControl& c : bar.controls) {
    const SDL_Rect box{c.x, c.y, c.width, c.height};
    if (c.action == host::PlayerAction::timeline) {
      // A track a sixth of the height thick, lit up to the knob, and the knob a disc's
      // stand-in: a square of half the height.
      const int thick = std::max(4, c.height / 6);
      const int left = c.x + c.height / 2, right = c.x + c.width - c.height / 2;
      const int middle = c.y + c.height / 2;
      fill(renderer, {left, middle - thick / 2, right - left, thick}, 85, 85, 85);
      fill(renderer, {left, middle - thick / 2, look.knob_x - left, thick}, 85, 255, 255);
      const int knob = c.height / 2;
      fill(renderer, {look.knob_x - knob / 2, middle - knob / 2, knob, knob}, 255, 255, 255);
      continue;
    }
    const bool lit = host::speed_of(c.action) == look.speed;
    if (lit)
      fill(renderer, box, 0, 130, 130);
    else
      fill(renderer, box, 51, 51, 51);
    SDL_SetRenderDrawColor(renderer, 170, 170, 170, 255);
    for (int edge = 0; edge < std::max(1, c.height / 40); ++edge) {
      SDL_Rect ring{c.x + edge, c.y + edge, c.width - 2 * edge, c.height - 2 * edge};
      SDL_RenderDrawRect(renderer, &ring);
    }
    const Picture& p = picture_of(renderer, c.action, look.playing, c.height);
    if (!p.texture) continue;
    SDL_Rect at{c.x + (c.width - p.width) / 2, c.y + (c.height - p.height) / 2, p.width, p.height};
    SDL_RenderCopy(renderer, p.texture, nullptr, &at);
  }
}

}  // namespace sdl
