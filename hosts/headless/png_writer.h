#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace headless {

// Writes 0xRRGGBB pixels as a PNG: indexed when they have at most 256 colours (at the
// smallest bit depth that holds them), else 8-bit RGB. Returns false when the file cannot be
// written.
bool write_png(const std::string& path, const std::vector<uint32_t>& rgb, int width, int height);

}  // namespace headless
