// PNG files the program wrote, read back for comparison as plain pixels.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

// An RGB picture, one 0xRRGGBB value a pixel, row by row.
using Picture = std::vector<uint32_t>;

// The pixels of the PNG file at `path`, or an empty picture when it cannot be read.
Picture read_png(const std::string& path);
