// The code panel as a picture: the operation's name, its numbered lines with the lit one
// marked, and the nodes its pointers stand on ("p → H"), in the console font at twice its
// size (16 x 32 pixels a character), light text on dark blue.
#pragma once

#include <cstdint>
#include <vector>

#include "host/code_text.h"
#include "pc/event.h"

namespace host {

constexpr int kPanelCharWidth = 16, kPanelCharHeight = 32, kPanelMargin = 16;

struct PanelSize {
  int width = 0, height = 0;
};

// Room for every operation of `table`: its longest line and its longest operation.
PanelSize code_panel_size(const CodeText& table);

// Draws the panel of `size` with its top left corner at (left, top) of `rgb`, a picture
// `stride` pixels wide (0xRRGGBB). `lit` is the line lit (nullptr: none yet, an empty panel).
void draw_code_panel(const CodeText& table, const events::Code* lit, PanelSize size,
                     std::vector<uint32_t>& rgb, int stride, int left, int top);

}  // namespace host
