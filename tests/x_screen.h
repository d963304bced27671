// What an X server shows, read back from it (apart from the tests that use it, as Xlib's
// names clash with GoogleTest's).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

// The top left `width` x `height` pixels of the screen of X display `display`, 0xRRGGBB row
// by row; empty when it cannot be read.
std::vector<uint32_t> read_x_screen(const std::string& display, int width, int height);

// Whether a client can open X display `display` now.
bool x_display_opens(const std::string& display);
