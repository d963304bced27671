#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace headless {

// Writes 0xRRGGBB pixels as an 8-bit RGB PNG. Returns false when the file cannot be written.
bool write_png(const std::string& path, const std::vector<uint32_t>& rgb, int width, int height);

}  // namespace headless
