/*
 * Paints the lesson player's bar in output pixels from a laid-out host::PlayerBar and a Look,
 * keeping its textures between frames. draw() fills the strip, walks the controls with
 * picture_of() for the button faces, then uses text_of() for the time and the hovered control's
 * name. Both lookups make a texture when it is first needed and return a reference into the view's
 * own cache, so the reference is good only until that entry is remade or forgotten. The textures
 * belong to the renderer, so forget_textures() must run before it is destroyed.
 */
#include "hosts/sdl/player_bar_view.h"

#include <algorithm>
#include <cstdint>

namespace sdl {

PlayerBarView::~PlayerBarView() { forget_textures(); }

void PlayerBarView::forget_textures() {
  for (KeyLabel& p : pictures_) destroy_key_label(p);
  made_for_room_ = 0;
  for (Text* t : {&time_, &tip_}) {
    destroy_key_label(t->label);
    t->text.clear();
  }
}

const KeyLabel& PlayerBarView::text_of(SDL_Renderer* renderer, Text& cache, const std::string& text,
                                       int scale) {
  // A label without a texture never counts as a hit, so a texture that could not be made is tried
  // again at the next call.
  if (cache.label.texture && cache.text == text && cache.scale == scale) return cache.label;
  destroy_key_label(cache.label);
  int width = 0, height = 0;
  std::vector<uint32_t> pixels = host::text_pixels(text, scale, width, height);
  cache = {text, scale, make_key_label(renderer, pixels, width, height)};
  return cache.label;
}

const KeyLabel& PlayerBarView::picture_of(SDL_Renderer* renderer, host::PlayerAction action,
                                          bool playing, int room) {
  // One set of pictures is kept, for a single control height. A new height drops them all, and the
  // two texts with them, so buttons of unequal heights in one bar would remake textures at every
  // draw.
  if (room != made_for_room_) {
    forget_textures();
    made_for_room_ = room;
  }
  const bool pausing = action == host::PlayerAction::play_pause && playing;
  // Each action has two slots: an action of value 3 uses slot 6, and only play_pause while playing
  // takes the odd one beside its own. For other actions the first picture made is reused whatever
  // `playing` says.
  KeyLabel& p = pictures_[2 * static_cast<int>(action) + (pausing ? 1 : 0)];
  if (p.texture) return p;
  int width = 0, height = 0;
  std::vector<uint32_t> pixels =
      host::player_picture(action, playing, language_, room, width, height);
  p = make_key_label(renderer, pixels, width, height);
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
    if (c.action == host::PlayerAction::timeline) {
      // A track a sixth of the height thick, lit up to the knob, and the knob a disc's
      // stand-in: a square of half the height.
      const int thick = std::max(4, c.height / 6);
      // The ends are inset by half the height to leave room for the knob. With x 100, width 300
      // and height 24 the track runs from 112 to 388, and a 12-pixel knob at 112 starts at 106,
      // still inside the control.
      const int left = c.x + c.height / 2, right = c.x + c.width - c.height / 2;
      const int middle = c.y + c.height / 2;
      fill(renderer, {left, middle - thick / 2, right - left, thick}, 85, 85, 85);
      fill(renderer, {left, middle - thick / 2, look.knob_x - left, thick}, 85, 255, 255);
      const int knob = c.height / 2;
      fill(renderer, {look.knob_x - knob / 2, middle - knob / 2, knob, knob}, 255, 255, 255);
      continue;
    }
    // An exact comparison of doubles: look.speed has to be the very value speed_of() gives, not
    // one computed close to it.
    const bool lit = host::speed_of(c.action) == look.speed;
    const SDL_Color face = lit ? SDL_Color{0, 130, 130, 255} : SDL_Color{51, 51, 51, 255};
    draw_key_face(renderer, {c.x, c.y, c.width, c.height}, face,
                  picture_of(renderer, c.action, look.playing, c.height));
  }
  const KeyLabel& time = text_of(renderer, time_, look.time, bar.text_scale);
  if (time.texture) {
    const SDL_Rect at{bar.time.x + bar.time.width - time.width,
                      bar.time.y + (bar.time.height - time.height) / 2, time.width, time.height};
    SDL_RenderCopy(renderer, time.texture, nullptr, &at);
  }
  if (look.hovered < 0) return;
  // The name of the control under the pointer: white on black in a light frame.
  const auto action = static_cast<host::PlayerAction>(look.hovered);
  // The text comes before its box because the box is sized from the texture's width and height.
  const KeyLabel& tip =
      text_of(renderer, tip_, host::player_tip_text(action, language_), bar.text_scale);
  if (!tip.texture) return;
  const host::BarBox box = host::player_tip_box(bar, action, tip.width, tip.height);
  fill(renderer, {box.x, box.y, box.width, box.height}, 170, 170, 170);
  fill(renderer, {box.x + 1, box.y + 1, box.width - 2, box.height - 2}, 0, 0, 0);
  const SDL_Rect at{box.x + (box.width - tip.width) / 2, box.y + (box.height - tip.height) / 2,
                    tip.width, tip.height};
  SDL_RenderCopy(renderer, tip.texture, nullptr, &at);
}

}  // namespace sdl
