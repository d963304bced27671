// The controls of a recorded lesson, in a bar under the picture: back to the start, play
// or pause, one step, the four speeds, the timeline and take over, each as large as a
// child's finger wants. A host lays out its output with the bar, draws the controls'
// pictures from the console font and the patterns here, and turns a click or a tap on one
// into the player's action.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace host {

enum class PlayerAction {
  to_start,
  play_pause,
  step,
  speed_half,
  speed_one,
  speed_two,
  speed_four,
  timeline,
  take_over,
};

struct PlayerControl {
  PlayerAction action;
  int x = 0, y = 0, width = 0, height = 0;  // in output pixels
  bool contains(double px, double py) const {
    return px >= x && py >= y && px < x + width && py < y + height;
  }
};

struct PlayerBar {
  int y = 0, height = 0;  // the bar's rows of the output (the whole width)
  std::vector<PlayerControl> controls;
  const PlayerControl* find(PlayerAction action) const;
};

// How high the bar is in an output `output_height` pixels high: a tenth of it, at least
// 56 pixels (controls of 48 or more, a finger's) and at most 96, never more than the output.
int player_bar_height(int output_height);

// The bar at the bottom of an output of `output_width` x `output_height` pixels.
PlayerBar lay_out_player_bar(int output_width, int output_height);

// The control under an output position, if any.
std::optional<PlayerControl> player_control_at(const PlayerBar& bar, double x, double y);

// The lesson's moment a position along the timeline stands for (its ends are the lesson's
// start and end), and the position a moment is drawn at.
double timeline_moment(const PlayerControl& timeline, double x, double end_ms);
int timeline_x(const PlayerControl& timeline, double moment_ms, double end_ms);

// The speed a speed control sets (0 for another control).
double speed_of(PlayerAction action);

// A control's picture, white on transparent as RGBA pixels: a label in the console font
// for the speeds and take over (in `language`), an icon for the others (pause while
// `playing`). `room` is the control's height: the picture takes about half of it.
std::vector<uint32_t> player_picture(PlayerAction action, bool playing, const std::string& language,
                                     int room, int& width, int& height);

}  // namespace host
