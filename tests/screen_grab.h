// The pixels of an X display's whole screen, for tests that look at what a window shows.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

// 0xRRGGBB per pixel, row by row; empty when the display cannot be opened.
std::vector<uint32_t> grab_screen(const std::string& display);
