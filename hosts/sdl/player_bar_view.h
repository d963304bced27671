// The lesson player's bar drawn in the window: a dark strip under the picture, each
// control a dark square with a light edge and its picture, the speed in use lit, the
// timeline a track filled up to the moment shown with a knob there, the time beside it,
// and the name of the control under the pointer in a box by it.
#pragma once

#include <SDL.h>

#include <string>
#include <utility>
#include <vector>

#include "host/player_bar.h"
#include "hosts/sdl/key_face.h"

namespace sdl {

class PlayerBarView {
 public:
  // What the bar shows besides its controls; a change of it is a change of the bar.
  struct Look {
    bool playing = false;
    double speed = 1;
    int knob_x = 0;    // the timeline's knob, in output pixels
    std::string time;  // "0:14 / 3:25"
    int hovered = -1;  // the control under the pointer (a host::PlayerAction), or -1
    bool operator==(const Look&) const = default;
  };

  PlayerBarView() = default;
  ~PlayerBarView();
  PlayerBarView(const PlayerBarView&) = delete;
  PlayerBarView& operator=(const PlayerBarView&) = delete;

  void set_language(std::string language) { language_ = std::move(language); }
  void draw(SDL_Renderer* renderer, const host::PlayerBar& bar, const Look& look);
  // The pictures' textures are lost with the renderer's: made again at the next draw.
  void forget_textures();

 private:
  const KeyLabel& picture_of(SDL_Renderer* renderer, host::PlayerAction action, bool playing,
                             int room);
  // A text's texture in the console font, made again when the text or its scale changes.
  struct Text {
    std::string text;
    int scale = 0;
    KeyLabel label;
  };
  const KeyLabel& text_of(SDL_Renderer* renderer, Text& cache, const std::string& text, int scale);

  std::string language_ = "es";
  int made_for_room_ = 0;
  // By action, and for play / pause by whether it plays.
  std::vector<KeyLabel> pictures_ =
      std::vector<KeyLabel>(2 * (int(host::PlayerAction::take_over) + 1));
  Text time_, tip_;
};

// The bar to draw, as a presenter is handed it.
struct BarScene {
  const host::PlayerBar& bar;
  PlayerBarView& view;
  PlayerBarView::Look look;
};

}  // namespace sdl
