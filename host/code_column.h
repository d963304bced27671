// The code panel as a column beside the picture, as the window draws it (narrower than the
// panel a GIF gets, which holds every line whole): a dark box with the nodes the
// pointers stand on at its top ("p -> H") and the operation's code under them in the 8 x 16
// console font at twice its size or more, each line with its number, the lit line black on
// yellow. A line too long for the box goes on in the next row; a code too long for it
// scrolls so that the lit line is always in view.
#pragma once

#include <cstdint>
#include <vector>

#include "host/code_text.h"
#include "pc/event.h"

namespace host {

constexpr int kCodeColumns = 34;  // characters a row of the panel holds

// How large the console font is drawn in an output `output_height` pixels high (2 or more).
int code_column_scale(int output_height);
// The panel's width, with its margins, in an output `output_height` pixels high.
int code_column_width(int output_height);

// The panel, `width` x `height` output pixels as 0xRRGGBB, for the line `lit` of `code`'s
// operation (nullptr, or an operation `code` lacks: the empty box).
std::vector<uint32_t> code_column_pixels(const CodeText& code, const events::Code* lit, int width,
                                         int height, int scale);

}  // namespace host
