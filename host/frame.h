// What a person sees of the machine: the graphics screen through the DAC with the mouse
// pointer on top, or the text screen in the 8 x 16 console font, as 640 x 480 RGB pixels.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "pc/machine.h"

namespace host {

constexpr int kFrameWidth = 640;
constexpr int kFrameHeight = 480;

// 0xRRGGBB per pixel, row by row.
void compose_frame(const pc::Machine& machine, std::vector<uint32_t>& rgb);

// The 16 attribute colours as the DAC shows them now, 0xRRGGBB.
std::array<uint32_t, 16> colours_of(const pc::Machine& machine);

// Colour index of one screen pixel with the pointer over it, as the driver shows it.
int index_with_cursor(const pc::Machine& machine, int x, int y);

}  // namespace host
