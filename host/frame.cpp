/*
 * Composes the machine's screen as packed 0xRRGGBB pixels. compose_frame sizes the buffer, then
 * either hands it to compose_text or maps the picture's colour indices through the current palette
 * and lays the mouse cursor on top. The cursor is worked out on indices, in index_with_cursor, and
 * only the result is turned into a colour.
 */
#include "host/frame.h"

#include <algorithm>
#include <array>

#include "pc/fonts.h"

namespace host {

namespace {

uint32_t pack(const uint8_t rgb[3]) { return (rgb[0] << 16) | (rgb[1] << 8) | rgb[2]; }

void compose_text(const pc::Machine& m, std::vector<uint32_t>& out) {
  // Text mode shows the standard colours, whatever the DAC was left holding.
  static const std::array<uint32_t, 16> kColours = [] {
    pc::Dac dac = pc::standard_dac();
    std::array<uint32_t, 16> lut{};
    for (int index = 0; index < 16; ++index) {
      // A colour goes through two tables: the attribute gives the DAC entry, and the entry holds
      // three levels in a row, widened to eight bits each.
      int entry = pc::Vga::attribute(index);
      uint8_t rgb[3];
      for (int c = 0; c < 3; ++c) rgb[c] = pc::eight_bit_level(dac[entry * 3 + c]);
      lut[index] = pack(rgb);
    }
    return lut;
  }();
  std::fill(out.begin(), out.end(), 0);
  // Centres the rows vertically; what they leave uncovered stays black from the fill.
  constexpr int kTop = (kFrameHeight - pc::kTextRows * 16) / 2;
  for (int row = 0; row < pc::kTextRows; ++row)
    for (int col = 0; col < pc::kTextColumns; ++col) {
      uint8_t ch = m.text.character(col, row), attr = m.text.attribute(col, row);
      // Bit 7 is dropped from the background: attribute 0x9F gives foreground 15 on background 1.
      uint32_t fg = kColours[attr & 0x0F], bg = kColours[(attr >> 4) & 0x07];
      for (int r = 0; r < 16; ++r) {
        uint8_t bits = fonts::kVga8x16[ch][r];
        uint32_t* p = &out[(kTop + row * 16 + r) * kFrameWidth + col * 8];
        for (int c = 0; c < 8; ++c) p[c] = (bits & (0x80 >> c)) ? fg : bg;
      }
    }
  // The console's blinking underline cursor is left out: the program never shows input.
}

}  // namespace

std::array<uint32_t, 16> colours_of(const pc::Machine& m) {
  std::array<uint32_t, 16> lut{};
  for (int i = 0; i < 16; ++i) {
    uint8_t rgb[3];
    m.vga.rgb_of_index(i, rgb);
    lut[i] = pack(rgb);
  }
  return lut;
}

int index_with_cursor(const pc::Machine& m, int x, int y) {
  int index = m.vga.pixel(x, y);
  const pc::MouseDriver& mouse = m.mouse;
  if (!mouse.visible()) return index;
  int col = x - (mouse.x() - mouse.hot_x());
  int row = y - (mouse.y() - mouse.hot_y());
  if (col < 0 || col > 15 || row < 0 || row > 15) return index;
  uint16_t bit = static_cast<uint16_t>(0x8000 >> col);
  int screen = (mouse.shape()[row] & bit) ? 0x0F : 0x00;
  int cursor = (mouse.shape()[16 + row] & bit) ? 0x0F : 0x00;
  // Screen bits keep or clear the index, then cursor bits invert it. Index 5 stays 5 with 15 and
  // 0, becomes 15 with 0 and 15, and 10 with both 15.
  return (index & screen) ^ cursor;
}

void compose_frame(const pc::Machine& m, std::vector<uint32_t>& out) {
  out.resize(kFrameWidth * kFrameHeight);
  if (m.mode() == pc::VideoMode::text) {
    compose_text(m, out);
    return;
  }
  const std::array<uint32_t, 16> lut = colours_of(m);
  const auto& pixels = m.vga.pixels();
  for (size_t i = 0; i < pixels.size(); ++i) out[i] = lut[pixels[i]];
  const pc::MouseDriver& mouse = m.mouse;
  if (!mouse.visible()) return;
  int left = mouse.x() - mouse.hot_x(), top = mouse.y() - mouse.hot_y();
  // The hot spot can put part of the 16 by 16 shape outside the frame, so each pixel is checked
  // before it is written.
  for (int y = top; y < top + 16; ++y)
    for (int x = left; x < left + 16; ++x)
      if (x >= 0 && y >= 0 && x < kFrameWidth && y < kFrameHeight)
        out[y * kFrameWidth + x] = lut[index_with_cursor(m, x, y)];
}

}  // namespace host
