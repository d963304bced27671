/*
 * Writes a picture through libpng, choosing between palette and RGB by what index_colours reports.
 * The header and palette go out first, then one row at a time through a single reused buffer.
 */
#include "hosts/headless/png_writer.h"

#include <png.h>

#include <cstdio>

#include "hosts/headless/open_output.h"
#include "hosts/headless/png_palette.h"

namespace headless {

bool write_png(const std::string& path, const std::vector<uint32_t>& rgb, int width, int height) {
  std::FILE* f = open_output_stream(path);
  if (!f) return false;
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png ? png_create_info_struct(png) : nullptr;
  // libpng reports an error by jumping back to this setjmp, which then returns nonzero, so a
  // failure in a later png_ call also ends in this cleanup.
  if (!png || !info || setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    std::fclose(f);
    return false;
  }
  png_init_io(png, f);
  // Shots are written often and read rarely: the quickest compression, no filtering (which
  // does not help indexed pictures).
  png_set_compression_level(png, 1);
  png_set_filter(png, PNG_FILTER_TYPE_BASE, PNG_FILTER_NONE);
  IndexedImage indexed;
  const bool paletted = index_colours(rgb, indexed);
  if (paletted) {
    std::vector<png_color> colours;
    for (uint32_t c : indexed.palette)
      colours.push_back({static_cast<png_byte>(c >> 16), static_cast<png_byte>(c >> 8),
                         static_cast<png_byte>(c)});
    png_set_IHDR(png, info, width, height, indexed.bit_depth, PNG_COLOR_TYPE_PALETTE,
                 PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_set_PLTE(png, info, colours.data(), static_cast<int>(colours.size()));
  } else {
    png_set_IHDR(png, info, width, height, 8, PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  }
  png_write_info(png, info);
  // Sized for RGB, which also covers packed rows: 640 pixels at 4 bits use 320 of the 1920 bytes.
  std::vector<png_byte> row(static_cast<size_t>(width) * 3);
  for (int y = 0; y < height; ++y) {
    if (paletted) {
      pack_row(indexed, width, y, row.data());
    } else {
      for (int x = 0; x < width; ++x) {
        uint32_t p = rgb[static_cast<size_t>(y) * width + x];
        row[x * 3 + 0] = static_cast<png_byte>(p >> 16);
        row[x * 3 + 1] = static_cast<png_byte>(p >> 8);
        row[x * 3 + 2] = static_cast<png_byte>(p);
      }
    }
    png_write_row(png, row.data());
  }
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  // Buffered bytes may reach the disk only now, so a full disk can show up here and must count as
  // failure.
  return std::fclose(f) == 0;
}

}  // namespace headless
