// The keys a touch screen lacks, shown beside the picture: ESC, left, right and Enter in
// a column at the picture's right, each as large as a child's finger wants, labelled in
// the program's language. A host lays out its output with them, draws their labels from
// the console font, and turns a tap or a click on one into exactly the key the keyboard
// would give.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "host/keys.h"
#include "host/viewport.h"

namespace host {

struct OnScreenKey {
  Key key;
  int x = 0, y = 0, size = 0;  // a square, in output pixels
  bool contains(double px, double py) const {
    return px >= x && py >= y && px < x + size && py < y + size;
  }
};

struct KeyLayout {
  Viewport picture;
  std::vector<OnScreenKey> keys;  // empty without the strip
};

// How much width the strip takes beside the picture (with the gap between) in an output
// `output_height` pixels high.
int key_strip_width(int output_height);

// The picture at the largest 4:3 size that fits beside the strip, the two centred together.
KeyLayout lay_out(int output_width, int output_height, bool with_keys);

// The key under an output position, if any.
std::optional<Key> key_at(const KeyLayout& layout, double output_x, double output_y);

// A key's label in code page 437, for the language `language` ("es", "en").
std::string key_label(Key key, const std::string& language);

// A label drawn in the 8 x 16 console font at `scale` (an arrow as an arrow of 16 x 16 at
// twice the scale), white on transparent, as RGBA pixels of `width` x `height`.
std::vector<uint32_t> label_pixels(const std::string& cp437, int scale, int& width, int& height);

// A 16 x 16 picture drawn as `rows` of '#' and '.' (mirrored left to right if asked) at
// `scale`, white on transparent, as label_pixels gives a label.
std::vector<uint32_t> pattern_pixels(const char* const (&rows)[16], bool mirrored, int scale,
                                     int& width, int& height);

}  // namespace host
