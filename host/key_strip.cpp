/*
 * Places four square keys in a column right of the picture, finds which one a position falls on,
 * and draws their labels as pixels. The key sizes derive from the output height, and lay_out and
 * key_strip_width share strip_of so that the width reserved and the width used agree. Labels pass
 * as code page 437 text: key_label gives the string, and label_pixels turns it into glyphs or into
 * the drawn arrow.
 */
#include "host/key_strip.h"

#include <algorithm>

#include "pc/fonts.h"

namespace host {

namespace {
constexpr Key kStripKeys[] = {Key::esc, Key::left, Key::right, Key::enter};

// The strip is a sixth of the height wide, at least 56 and at most 160 pixels.
int strip_of(int output_height) { return std::clamp(output_height / 6, 56, 160); }
}  // namespace

int key_strip_width(int output_height) {
  const int strip = strip_of(output_height);
  return strip + strip / 8;
}

KeyLayout lay_out(int output_width, int output_height, bool with_keys) {
  KeyLayout layout;
  if (!with_keys) {
    layout.picture = fit_picture(output_width, output_height);
    return layout;
  }
  const int strip = strip_of(output_height);
  const int gap = key_strip_width(output_height) - strip;
  // The picture is fitted into what the strip and gap leave, then moved so that all three are
  // centred together. In 1280 x 720 the strip is 120 and the gap 15; a 960 x 720 picture makes
  // 1095 together and starts at x 92.
  layout.picture = fit_picture(std::max(0, output_width - strip - gap), output_height);
  Viewport& p = layout.picture;
  const int together = p.width + gap + strip;
  p.x = std::max(0, (output_width - together) / 2);
  const int spacing = strip / 5;
  // In a low output four full keys would not fit, so they shrink: at height 200 the strip is 56
  // and the spacing 11, giving keys of 41, centred in the strip's width.
  const int size = std::min(strip, (output_height - 3 * spacing) / 4);
  const int top = (output_height - (4 * size + 3 * spacing)) / 2;
  int y = top;
  for (Key key : kStripKeys) {
    layout.keys.push_back({key, p.x + p.width + gap + (strip - size) / 2, y, size});
    y += size + spacing;
  }
  return layout;
}

std::optional<Key> key_at(const KeyLayout& layout, double output_x, double output_y) {
  for (const OnScreenKey& k : layout.keys)
    if (k.contains(output_x, output_y)) return k.key;
  return std::nullopt;
}

std::string key_label(Key key, const std::string& language) {
  switch (key) {
    case Key::esc:
      return "ESC";
    case Key::left:
      return "\x1B";  // the console font's arrows
    case Key::right:
      return "\x1A";
    case Key::enter:
      return language == "en" ? "Enter" : "Intro";
    default:
      return "";
  }
}

namespace {
// The left arrow, 16 x 16 (the console font leaves code page 437's arrows blank); the
// right one is its mirror image.
constexpr const char* const kLeftArrow[16] = {
    "................", "................", "................", "....#...........",
    "...##...........", "..###...........", ".##############.", "###############.",
    "###############.", ".##############.", "..###...........", "...##...........",
    "....#...........", "................", "................", "................"};

}  // namespace

std::vector<uint32_t> pattern_pixels(const char* const (&rows)[16], bool mirrored, int scale,
                                     int& width, int& height) {
  width = height = 16 * scale;
  std::vector<uint32_t> pixels(static_cast<size_t>(width) * height, 0);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) {
      // Each cell of the picture covers scale x scale pixels; mirrored, the leftmost pixels read
      // cell 15.
      const int column = mirrored ? 15 - x / scale : x / scale;
      if (rows[y / scale][column] == '#') pixels[static_cast<size_t>(y) * width + x] = 0xFFFFFFFFu;
    }
  return pixels;
}

std::vector<uint32_t> label_pixels(const std::string& cp437, int scale, int& width, int& height) {
  // An arrow stands alone on its key: twice the size of a letter.
  if (cp437 == "\x1B" || cp437 == "\x1A")
    return pattern_pixels(kLeftArrow, cp437 == "\x1A", 2 * scale, width, height);
  width = static_cast<int>(cp437.size()) * 8 * scale;
  height = 16 * scale;
  std::vector<uint32_t> pixels(static_cast<size_t>(width) * height, 0);
  for (size_t i = 0; i < cp437.size(); ++i) {
    // The cast keeps codes above 127 from becoming negative indexes where char is signed.
    const uint8_t* glyph = fonts::kVga8x16[static_cast<uint8_t>(cp437[i])];
    // The top bit of a glyph row is its leftmost pixel.
    for (int y = 0; y < height; ++y)
      for (int x = 0; x < 8 * scale; ++x)
        if (glyph[y / scale] & (0x80 >> (x / scale)))
          pixels[static_cast<size_t>(y) * width + i * 8 * scale + x] = 0xFFFFFFFFu;
  }
  return pixels;
}

}  // namespace host
