/*
 * Converts between code page 437 bytes, Unicode code points and UTF-8, with one table serving both
 * directions.
 */
#include <cstdint>
#include <string>

#include "pc/fonts.h"

namespace fonts {

int cp437_from_unicode(uint32_t code_point) {
  if (code_point < 128) return static_cast<int>(code_point);
  for (int b = 128; b < 256; ++b)
    if (kCp437ToUnicode[b] == code_point) return b;
  return -1;
}

std::string utf8_from_cp437(unsigned char c) {
  uint32_t u = (c < 128) ? c : kCp437ToUnicode[c];
  std::string out;
  if (u < 0x80) {
    out += static_cast<char>(u);
  } else if (u < 0x800) {
    out += static_cast<char>(0xC0 | (u >> 6));
    out += static_cast<char>(0x80 | (u & 0x3F));
  } else {
    out += static_cast<char>(0xE0 | (u >> 12));
    out += static_cast<char>(0x80 | ((u >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (u & 0x3F));
  }
  return out;
}

uint32_t next_utf8(const std::string& s, size_t& i) {
  auto byte = [&s](size_t k) { return static_cast<unsigned char>(s[k]); };
  unsigned char b = byte(i++);
  if (b < 0x80) return b;
  // Bytes 0x80 to 0xBF only continue a character, so one found here gives -1.
  int extra = (b >= 0xF0) ? 3 : (b >= 0xE0) ? 2 : (b >= 0xC0) ? 1 : -1;
  if (extra < 0) return 0xFFFD;
  // Keeps the lead byte's payload bits: for C3 A9 the mask is 0x1F, u starts as 3 and ends as
  // 0xE9.
  uint32_t u = b & (0x3F >> extra);
  for (int k = 0; k < extra; ++k) {
    // The offending byte is not consumed, so the next call starts on it.
    if (i >= s.size() || (byte(i) & 0xC0) != 0x80) return 0xFFFD;
    u = (u << 6) | (byte(i++) & 0x3F);
  }
  return u;
}

}  // namespace fonts
