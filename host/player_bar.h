// The controls of a recorded lesson, in a bar under the picture, in two rows: the timeline
// as long as the bar allows with the time beside it ("0:14 / 3:25"), and under it back to
// the start, one step back, play or pause, one step, the four speeds and take over, each as
// large as a child's finger wants. A host lays out its output with the bar, draws the
// controls' pictures, the time and a control's name under the pointer from the console font
// and the patterns here, and turns a click or a tap on one into the player's action.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace host {

enum class PlayerAction {
  to_start,
  step_back,
  play_pause,
  step,
  speed_half,
  speed_one,
  speed_two,
  speed_four,
  timeline,
  take_over,
};

struct BarBox {
  int x = 0, y = 0, width = 0, height = 0;  // in output pixels
  bool contains(double px, double py) const {
    return px >= x && py >= y && px < x + width && py < y + height;
  }
};

struct PlayerControl : BarBox {
  PlayerAction action;
  PlayerControl(PlayerAction a, BarBox box) : BarBox(box), action(a) {}
};

struct PlayerBar {
  int y = 0, height = 0;  // the bar's rows of the output (the whole width)
  int output_width = 0;
  std::vector<PlayerControl> controls;
  BarBox time;         // where the time stands, its text right-aligned in it
  int text_scale = 1;  // of the console font, for the time and the names
  const PlayerControl* find(PlayerAction action) const;
};

// How high the bar is in an output `output_height` pixels high: an eighth of it, at least
// 108 pixels (two rows of controls of 48 or more, a finger's) and at most 160, never more
// than the output.
int player_bar_height(int output_height);
// The bar's height under a picture `picture_height` pixels high: the output grown by it
// has a bar of just that height.
int player_bar_height_under(int picture_height);

// The bar at the bottom of an output of `output_width` x `output_height` pixels, for a
// lesson of `end_ms` (the time's room is as wide as its longest text).
PlayerBar lay_out_player_bar(int output_width, int output_height, uint64_t end_ms);

// The control under an output position, if any.
std::optional<PlayerControl> player_control_at(const PlayerBar& bar, double x, double y);

// The lesson's moment a position along the timeline stands for (its ends are the lesson's
// start and end), and the position a moment is drawn at.
double timeline_moment(const PlayerControl& timeline, double x, double end_ms);
int timeline_x(const PlayerControl& timeline, double moment_ms, double end_ms);

// The speed a speed control sets (0 for another control).
double speed_of(PlayerAction action);

// A control's name in `language` (UTF-8), as shown under the pointer and listed by --help,
// and the key that does the same ("" for none).
std::string_view player_control_name(PlayerAction action, const std::string& language);
std::string_view player_control_key(PlayerAction action, const std::string& language);
// What shows under the pointer on a control: its name (with what it does, for one
// without a key), and its key in brackets.
std::string player_tip_text(PlayerAction action, const std::string& language);
// Where that text stands (`text_width` x `text_height` pixels) in a box with a margin: over
// the timeline above a control of the lower row (clear of the time where there is room),
// under the timeline for the timeline, never past the output's sides.
BarBox player_tip_box(const PlayerBar& bar, PlayerAction action, int text_width, int text_height);

// A control's picture, white on transparent as RGBA pixels: a label in the console font
// for the speeds and take over (in `language`), an icon for the others (pause while
// `playing`). `room` is the control's height: the picture takes about half of it.
std::vector<uint32_t> player_picture(PlayerAction action, bool playing, const std::string& language,
                                     int room, int& width, int& height);
// A UTF-8 text in the console font at `scale`, white on transparent.
std::vector<uint32_t> text_pixels(std::string_view utf8, int scale, int& width, int& height);

}  // namespace host
