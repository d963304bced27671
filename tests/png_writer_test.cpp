// Shots: whatever the number of colours, the PNG read back holds exactly the pixels given,
// and a screen's few colours are stored indexed at the smallest depth.
#include "hosts/headless/png_writer.h"

#include <gtest/gtest.h>
#include <png.h>

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "test_machine.h"

namespace {

// The file's pixels as 0xRRGGBB, and its bit depth and colour type.
struct ReadBack {
  std::vector<uint32_t> rgb;
  int bit_depth = 0, colour_type = -1;
};

ReadBack read_png(const std::string& path, int width, int height) {
  ReadBack out;
  std::FILE* f = std::fopen(path.c_str(), "rb");
  if (!f) return out;
  unsigned char header[26];
  if (std::fread(header, 1, sizeof header, f) == sizeof header) {
    out.bit_depth = header[24];
    out.colour_type = header[25];
  }
  std::fclose(f);
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_file(&image, path.c_str())) return out;
  image.format = PNG_FORMAT_RGB;
  std::vector<uint8_t> bytes(PNG_IMAGE_SIZE(image));
  if (image.width != static_cast<unsigned>(width) ||
      image.height != static_cast<unsigned>(height) ||
      !png_image_finish_read(&image, nullptr, bytes.data(), 0, nullptr))
    return out;
  for (size_t i = 0; i + 2 < bytes.size(); i += 3)
    out.rgb.push_back(bytes[i] << 16 | bytes[i + 1] << 8 | bytes[i + 2]);
  return out;
}

TEST(PngWriter, ThePixelsComeBackAndFewColoursAreStoredIndexed) {
  ScratchDir dir;
  struct Case {
    int colours;
    int bit_depth, colour_type;  // as stored: 3 indexed, 2 RGB
  };
  const Case cases[] = {{1, 1, 3},  {2, 1, 3},   {3, 2, 3},  {16, 4, 3},
                        {17, 8, 3}, {256, 8, 3}, {257, 8, 2}};
  const int width = 37, height = 29;  // rows that do not end on a byte at low depths
  for (const Case& c : cases) {
    std::vector<uint32_t> rgb(static_cast<size_t>(width) * height);
    for (size_t i = 0; i < rgb.size(); ++i)
      rgb[i] = static_cast<uint32_t>((i * 7919) % c.colours) * 0x010203u % 0x1000000u;
    ASSERT_TRUE(headless::write_png("shot.png", rgb, width, height)) << c.colours;
    ReadBack back = read_png("shot.png", width, height);
    EXPECT_EQ(back.rgb, rgb) << c.colours << " colours";
    EXPECT_EQ(back.bit_depth, c.bit_depth) << c.colours << " colours";
    EXPECT_EQ(back.colour_type, c.colour_type) << c.colours << " colours";
  }
}

}  // namespace
