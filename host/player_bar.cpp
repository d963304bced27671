/*
 * Computes where a lesson player's controls sit along the bottom of an output, and supplies their
 * words, pictures and time arithmetic. lay_out_player_bar turns the output's size and the lesson's
 * length into a PlayerBar, and the hit test, the timeline conversions and the tip placement then
 * work from those boxes. Nothing is remembered between calls, so a bar holds only for the size and
 * length it was laid out with. Names, keys and hints come from one constant table, indexed by
 * action and picked by language.
 */
#include "host/player_bar.h"

#include <algorithm>
#include <cmath>

#include "host/key_strip.h"
#include "host/lesson/controls.h"
#include "pc/fonts.h"

namespace host {

namespace {

// The icons, 16 x 16: back to the start is a bar and two triangles pointing left, step a
// triangle pointing right and a bar, step back the same mirrored.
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
constexpr const char* const kToStart[16] = {
    "................", ".##.............", ".##.....#.....#.", ".##....##....##.",
    ".##...###...###.", ".##..####..####.", ".##.#####.#####.", ".##############.",
    ".##############.", ".##.#####.#####.", ".##..####..####.", ".##...###...###.",
    ".##....##....##.", ".##.....#.....#.", ".##.............", "................"};

// The lower row, left to right: each control's width in control sizes and the gap before
// it. Take over stands at the right end.
struct Slot {
  PlayerAction action;
  double width;
  double gap_before;
};
// Widths and gaps here add up to 8.6 control sizes; take over and its gap bring the row to 11.1,
// the figure that decides how far a narrow output shrinks the controls.
constexpr Slot kLowerRow[] = {
    {PlayerAction::to_start, 1, 0},        {PlayerAction::step_back, 1, 0.1},
    {PlayerAction::play_pause, 1.25, 0.1}, {PlayerAction::step, 1, 0.1},
    {PlayerAction::speed_half, 0.9, 0.3},  {PlayerAction::speed_one, 0.9, 0.05},
    {PlayerAction::speed_two, 0.9, 0.05},  {PlayerAction::speed_four, 0.9, 0.05},
};
constexpr double kTakeOverWidth = 2.2, kTakeOverGap = 0.3;

struct Words {
  PlayerAction action;
  std::string_view es_name, en_name, es_key, en_key;
  std::string_view es_hint = "", en_hint = "";  // what a control without a key does
};
// Names are UTF-8 and pass through cp437_of before drawing, so a character outside code page 437
// would show as a question mark. The last two rows have no key and carry a hint instead.
constexpr Words kWords[] = {
    {PlayerAction::to_start, "Al principio", "Back to the start", "Inicio", "Home"},
    {PlayerAction::step_back, "Un paso atrás", "One step back", "Izquierda", "Left"},
    {PlayerAction::play_pause, "Reproducir y pausa", "Play and pause", "Espacio", "Space"},
    {PlayerAction::step, "Un paso", "One step", "Derecha", "Right"},
    {PlayerAction::speed_half, "Mitad de velocidad", "Half speed", "+ y -", "+ and -"},
    {PlayerAction::speed_one, "Velocidad normal", "Normal speed", "+ y -", "+ and -"},
    {PlayerAction::speed_two, "El doble de rápido", "Twice as fast", "+ y -", "+ and -"},
    {PlayerAction::speed_four, "Cuatro veces más rápido", "Four times as fast", "+ y -", "+ and -"},
    {PlayerAction::timeline, "Línea de tiempo", "Timeline", "", "", "ir a cualquier momento",
     "go to any moment"},
    {PlayerAction::take_over, "Sigue tú", "Your turn", "", "", "juega tú desde aquí",
     "play on yourself from here"},
};

const Words& words_of(PlayerAction action) {
  for (const Words& w : kWords)
    if (w.action == action) return w;
  // Each action has a row today; one added to the enum without a row would take the words of the
  // first.
  return kWords[0];
}

std::string cp437_of(std::string_view utf8) {
  const std::string text(utf8);
  std::string out;
  for (size_t i = 0; i < text.size();) {
    // next_utf8 moves i on past the character it reads, which is what ends this loop.
    const int b = fonts::cp437_from_unicode(fonts::next_utf8(text, i));
    out += b > 0 ? static_cast<char>(b) : '?';
  }
  return out;
}

// "M:SS" or "H:MM:SS" of whole seconds.

}  // namespace

// The pointer leads into this bar's own vector, so it lasts only as long as the bar and its
// controls stay unchanged.
const PlayerControl* PlayerBar::find(PlayerAction action) const {
  for (const PlayerControl& c : controls)
    if (c.action == action) return &c;
  return nullptr;
}

int player_bar_height(int output_height) {
  // An output 1080 high gives 129. The outer min comes last because the clamp's floor of 108 could
  // exceed a very small output.
  return std::min(std::clamp(output_height * 3 / 25, 108, 160), output_height);
}

int player_bar_height_under(int picture_height) {
  // Starts from the bar of the picture alone and grows it until the total height asks for no more.
  // A picture 960 high starts at 115 and stops at 130, since 1090 rows also give 130. The cap of
  // 160 on the bar guarantees an end.
  int bar = player_bar_height(picture_height);
  while (player_bar_height(picture_height + bar) > bar) ++bar;
  return bar;
}

PlayerBar lay_out_player_bar(int output_width, int output_height, uint64_t end_ms) {
  PlayerBar bar;
  bar.height = player_bar_height(output_height);
  bar.y = output_height - bar.height;
  bar.output_width = output_width;
  const int margin = std::max(2, bar.height / 36);
  // Three margins: above the upper row, between the rows and below the lower one. A bar of 129 has
  // margins of 3 and rows of 60.
  const int row = std::max(1, (bar.height - 3 * margin) / 2);
  const int room = output_width - 2 * margin;
  double fixed = kTakeOverWidth + kTakeOverGap;
  for (const Slot& s : kLowerRow) fixed += s.width + s.gap_before;
  // The lower row's controls are squares of the row's height, smaller only when the
  // output is too narrow for them.
  const int size = std::max(1, std::min(row, static_cast<int>(room / fixed)));
  // Controls made smaller than the row are centred in its height: with a row of 49 and a size of
  // 42 they start 3 pixels down.
  const int lower = bar.y + 2 * margin + row + (row - size) / 2;
  double x = margin;
  for (const Slot& s : kLowerRow) {
    // x stays fractional so that small gaps are not lost one by one; only the box's left edge is
    // cut to a whole pixel.
    x += s.gap_before * size;
    const int width = static_cast<int>(std::lround(s.width * size));
    bar.controls.emplace_back(s.action, BarBox{static_cast<int>(x), lower, width, size});
    x += width;
  }
  const int take_over = static_cast<int>(std::lround(kTakeOverWidth * size));
  bar.controls.emplace_back(PlayerAction::take_over,
                            BarBox{output_width - margin - take_over, lower, take_over, size});
  // The upper row: the timeline, and the time at its right in room for its longest text.
  bar.text_scale = std::max(1, row / 32);
  // Measured with the end as both moments, at 8 pixels a character: 11 characters at scale 1 take
  // 88 pixels.
  const int time_width =
      static_cast<int>(
          lesson_clock_text(static_cast<double>(end_ms), static_cast<double>(end_ms)).size()) *
      8 * bar.text_scale;
  const int upper = bar.y + margin;
  bar.time = {output_width - margin - time_width, upper, time_width, row};
  bar.controls.emplace_back(PlayerAction::timeline,
                            BarBox{margin, upper, std::max(1, bar.time.x - 2 * margin), row});
  return bar;
}

// Returns a copy, which stays good after the bar is laid out again.
std::optional<PlayerControl> player_control_at(const PlayerBar& bar, double x, double y) {
  for (const PlayerControl& c : bar.controls)
    if (c.contains(x, y)) return c;
  return std::nullopt;
}

// The timeline's track runs between half a control's height in from either end, so that
// the knob at the start or the end stays inside the control.
double timeline_moment(const PlayerControl& t, double x, double end_ms) {
  // A track 1000 wide and 60 high has an inset of 30 and a length of 940, so a click 500 pixels in
  // is half the lesson. The floor of 1 avoids dividing by zero in a narrow box, and clicks in the
  // insets clamp to the ends.
  const double inset = t.height / 2.0, length = std::max(1.0, t.width - 2 * inset);
  return std::clamp((x - t.x - inset) / length, 0.0, 1.0) * end_ms;
}

// The inverse of timeline_moment, up to rounding, so both must use the same inset and length. A
// lesson of no length puts the knob at the start.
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

std::string_view player_control_name(PlayerAction action, const std::string& language) {
  const Words& w = words_of(action);
  // Any language other than "en" gets Spanish.
  return language == "en" ? w.en_name : w.es_name;
}

std::string_view player_control_key(PlayerAction action, const std::string& language) {
  const Words& w = words_of(action);
  return language == "en" ? w.en_key : w.es_key;
}

// Builds texts such as "Play and pause (Space)" or "Timeline: go to any moment".
std::string player_tip_text(PlayerAction action, const std::string& language) {
  const Words& w = words_of(action);
  std::string text(player_control_name(action, language));
  const std::string_view hint = language == "en" ? w.en_hint : w.es_hint;
  if (!hint.empty()) text += ": " + std::string(hint);
  const std::string_view key = player_control_key(action, language);
  if (!key.empty()) text += " (" + std::string(key) + ")";
  return text;
}

BarBox player_tip_box(const PlayerBar& bar, PlayerAction action, int text_width, int text_height) {
  const PlayerControl* c = bar.find(action);
  // A bar without this control gives an empty box at the origin.
  if (!c) return {};
  const int pad = 4 * bar.text_scale;
  BarBox box{0, 0, text_width + 2 * pad, text_height + 2 * pad};
  const int gap = std::max(2, bar.height / 36);
  const bool timeline = action == PlayerAction::timeline;
  // Over the timeline, clear of the time, where there is room for it.
  const int right = timeline ? bar.output_width : bar.time.x - gap;
  // Centred on the control, then pushed inside the sides. The inner max keeps the upper bound from
  // falling below 0 when the text is wider than the room, as std::clamp requires; the box then
  // starts at 0.
  box.x = std::clamp(c->x + c->width / 2 - box.width / 2, 0, std::max(0, right - box.width));
  box.y = timeline ? c->y + c->height + gap : c->y - gap - box.height;
  return box;
}

std::vector<uint32_t> player_picture(PlayerAction action, bool playing, const std::string& language,
                                     int room, int& width, int& height) {
  // Whole scales only, so that pixels stay square: a room of 60 gives 1, one of 64 gives 2.
  const int scale = std::max(1, room / 32);  // a 16-pixel glyph in about half the height
  switch (action) {
    case PlayerAction::to_start:
      return pattern_pixels(kToStart, false, scale, width, height);
    case PlayerAction::step_back:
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
      return text_pixels(player_control_name(action, language), scale, width, height);
    // The timeline has no picture: the caller gets no pixels and a size of 0 x 0.
    case PlayerAction::timeline:
      break;
  }
  width = height = 0;
  return {};
}

std::vector<uint32_t> text_pixels(std::string_view utf8, int scale, int& width, int& height) {
  // label_pixels takes code page 437 bytes, as the half sign above shows, hence the conversion
  // first.
  return label_pixels(cp437_of(utf8), scale, width, height);
}

}  // namespace host
