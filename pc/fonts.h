// Font tables generated at build time from the system's console fonts and Hershey fonts
// (tools/fontgen), in code page 437 order.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace fonts {

extern const uint32_t kCp437ToUnicode[256];
extern const uint8_t kVga8x8[256][8];
extern const uint8_t kVga8x16[256][16];

// Hershey glyphs for ASCII 32..126: the left and right extent, then coordinate pairs, each
// coordinate a letter whose distance from 'R' is the value; " R" lifts the pen.
extern const char* const kStrokeSmall[95];
extern const char* const kStrokeTriplex[95];
extern const char* const kStrokeSans[95];
extern const char* const kStrokeGothic[95];

// Code page 437 byte for a Unicode code point, or -1.
int cp437_from_unicode(uint32_t code_point);
// The UTF-8 bytes of a code page 437 character (control bytes stay as they are).
std::string utf8_from_cp437(unsigned char c);
// Decodes one UTF-8 character at s[i], advancing i; malformed bytes give U+FFFD.
uint32_t next_utf8(const std::string& s, size_t& i);

}  // namespace fonts
