#include "host/player_bar.h"

#include <algorithm>
#include <cmath>

#include "host/key_strip.h"

namespace host {

namespace {

// The icons, 16 x 16: back to the start is a bar and a triangle pointing left, step a
// triangle pointing right and a bar.
constexpr const char* const kPlay[16] = {
    "................", "...##...........", "...####.........", "...######.......",
    "...########.....", "...##########...", "...###########..", "...############.",
    "...############.", "...###########..", "...##########...", "...########.....",
    "...######.......", "...####.........", "...##...........", "................"};
constexpr const char* const kPause[16] = {
    "................", "...####..####...", "...####..####...", "...####..####...",
    "...####..####...", "...####..####...", "...####..####...", "...####..####...",
    "...####..####...", "...####..####...", "...####..####...", "...####..####...",
    "...####..####...", "...####..####...", "...####..####...", "................"};
constexpr const char* const kStep[16] = {
    "................", ".##........###..", ".####......###..", ".######....###..",
    ".########..###..", ".##########.##..", ".###########.#..", ".############...",
    ".############...", ".###########.#..", ".##########.##..", ".########..###..",
    ".######....###..", ".####......###..", ".##........###..", "................"};

// Each control's width in bar heights, in their order along the bar; the timeline (0)
// takes what is left.
struct Slot {
  PlayerAction action;
  double width;
  double gap_before;
};
constexpr Slot kSlots[] = {
    {PlayerAction::to_start, 1, 0},        {PlayerAction::play_pause, 1.25, 0.1},
    {PlayerAction::step, 1, 0.1},          {PlayerAction::speed_half, 0.9, 0.25},
    {PlayerAction::speed_one, 0.9, 0.05},  {PlayerAction::speed_two, 0.9, 0.05},
    {PlayerAction::speed_four, 0.9, 0.05}, {PlayerAction::timeline, 0, 0.2},
    {PlayerAction::take_over, 2.2, 0.2},
};

}  // namespace

const PlayerControl* PlayerBar::find(PlayerAction action) const {
  for (const PlayerControl& c : controls)
    if (c.action == action) return &c;
  return nullptr;
}

int player_bar_height(int output_height) {
  return std::min(std::clamp(output_height / 10, 56, 96), output_height);
}

PlayerBar lay_out_player_bar(int output_width, int output_height) {
  PlayerBar bar;
  bar.height = player_bar_height(output_height);
  bar.y = output_height - bar.height;
  const int margin = std::max(2, bar.height / 14);
  double fixed = 0;
  for (const Slot& s : kSlots) fixed += s.width + s.gap_before;
  // The controls are squares of the bar's height less its margins, smaller only when the
  // output is too narrow for them and a timeline as wide as two of them.
  const int room = output_width - 2 * margin;
  const int size =
      std::max(1, std::min(bar.height - 2 * margin, static_cast<int>(room / (fixed + 2))));
  const int timeline = std::max(size * 2, room - static_cast<int>(std::lround(fixed * size)));
  double x = margin;
  for (const Slot& s : kSlots) {
    x += s.gap_before * size;
    const int width = s.width > 0 ? static_cast<int>(std::lround(s.width * size)) : timeline;
    bar.controls.push_back(
        {s.action, static_cast<int>(x), bar.y + (bar.height - size) / 2, width, size});
    x += width;
  }
  return bar;
}

std::optional<PlayerControl> player_control_at(const PlayerBar& bar, double x, double y) {
  for (const PlayerControl& c : bar.controls)
    if (c.contains(x, y)) return c;
  return std::nullopt;
}

// The timeline's track runs between half a control's height in from either end, so that
// the knob at the start or the end stays inside the control.
double timeline_moment(const PlayerControl& t, double x, double end_ms) {
  const double inset = t.height / 2.0, length = std::max(1.0, t.width - 2 * inset);
  return std::clamp((x - t.x - inset) / length, 0.0, 1.0) * end_ms;
}

int timeline_x(const PlayerControl& t, double moment_ms, double end_ms) {
  const double inset = t.height / 2.0, length = std::max(1.0, t.width - 2 * inset);
  const double part = end_ms > 0 ? std::clamp(moment_ms / end_ms, 0.0, 1.0) : 0;
  return t.x + static_cast<int>(std::lround(inset + part * length));
}

double speed_of(PlayerAction action) {
  switch (action) {
    case PlayerAction::speed_half:
      return 0.5;
    case PlayerAction::speed_one:
      return 1;
    case PlayerAction::speed_two:
      return 2;
    case PlayerAction::speed_four:
      return 4;
    default:
      return 0;
  }
}

std::vector<uint32_t> player_picture(PlayerAction action, bool playing, const std::string& language,
                                     int room, int& width, int& height) {
  const int scale = std::max(1, room / 32);  // a 16-pixel glyph in about half the height
  switch (action) {
    case PlayerAction::to_start:
      return pattern_pixels(kStep, true, scale, width, height);
    case PlayerAction::play_pause:
      return pattern_pixels(playing ? kPause : kPlay, false, scale, width, height);
    case PlayerAction::step:
      return pattern_pixels(kStep, false, scale, width, height);
    case PlayerAction::speed_half:
      return label_pixels(
          "\xAB"
          "x",
          scale, width, height);  // ½ in code page 437
    case PlayerAction::speed_one:
      return label_pixels("1x", scale, width, height);
    case PlayerAction::speed_two:
      return label_pixels("2x", scale, width, height);
    case PlayerAction::speed_four:
      return label_pixels("4x", scale, width, height);
    case PlayerAction::take_over:
      return label_pixels(language == "en" ? "Your turn" : "Sigue t\xA3", scale, width, height);
    case PlayerAction::timeline:
      break;
  }
  width = height = 0;
  return {};
}

}  // namespace host
