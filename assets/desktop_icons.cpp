// The desktop's icons of the program: the figure's picture (a .icc the build made from its
// text grid) as RGBA PNGs of the icon theme's sizes, each pixel the area-weighted average
// of the picture cells it covers (whole enlargements stay crisp, reductions stay smooth).
//
//   desktop_icons [--maskable] PICTURE.icc OUT_DIR SIZE...
//
// writes OUT_DIR/SIZExSIZE/apps/trivanta.png. A maskable icon (for a web app, which the
// system may crop to a circle or a rounded square) is opaque, the figure in its middle
// three fifths, inside the zone that every such crop keeps.
#include <png.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "pc/vga.h"
#include "services/icons.h"

namespace {

using Rgba = std::array<double, 4>;  // premultiplied by alpha, 0-1

// Reads the first kIconSize * kIconSize cells without checking the length, so the caller must pass
// enough bytes. Other cells than transparent ones get alpha 1, which makes their premultiplied
// colour equal to the plain one.
std::vector<Rgba> picture_colours(const std::vector<unsigned char>& cells) {
  pc::Vga vga;  // the standard colours
  std::vector<Rgba> colours(kIconSize * kIconSize);
  for (size_t i = 0; i < colours.size(); ++i) {
    // Two bytes a cell, low byte first: 0x2C, 0x01 gives 0x012C, or 300.
    int cell = cells[2 * i] | cells[2 * i + 1] << 8;
    if (cell == kTransparent) continue;  // stays 0, 0, 0, 0
    uint8_t rgb[3];
    vga.rgb_of_index(cell, rgb);
    colours[i] = {rgb[0] / 255.0, rgb[1] / 255.0, rgb[2] / 255.0, 1.0};
  }
  return colours;
}

// How much of source cell [c, c + 1) the destination pixel [a, b) covers, in cells.
double overlap(double a, double b, int c) {
  return std::max(0.0, std::min(b, c + 1.0) - std::max(a, double(c)));
}

// Lays each destination pixel over the picture as a square with sides of `step` cells and sums the
// cells below it by covered area. At twice kIconSize, step is 0.5 and a pixel takes its colour
// from one cell; at half, step is 2 and it averages four.
std::vector<uint8_t> resample(const std::vector<Rgba>& source, int size) {
  std::vector<uint8_t> rgba(static_cast<size_t>(size) * size * 4);
  const double step = double(kIconSize) / size;
  for (int y = 0; y < size; ++y) {
    for (int x = 0; x < size; ++x) {
      const double x0 = x * step, x1 = x0 + step, y0 = y * step, y1 = y0 + step;
      Rgba sum{};
      // The upper bound may include a cell that is merely touched, which overlap then weighs 0: x0
      // = 0.5, x1 = 1 visits cells 0 and 1 with widths 0.5 and 0. The min keeps the last pixels
      // inside the picture.
      for (int sy = int(y0); sy < std::min(kIconSize, int(y1) + 1); ++sy)
        for (int sx = int(x0); sx < std::min(kIconSize, int(x1) + 1); ++sx) {
          const double w = overlap(x0, x1, sx) * overlap(y0, y1, sy);
          for (int k = 0; k < 4; ++k) sum[k] += w * source[sy * kIconSize + sx][k];
        }
      const double area = step * step, alpha = sum[3] / area;
      uint8_t* p = &rgba[(static_cast<size_t>(y) * size + x) * 4];
      // Dividing by the summed alpha undoes the premultiplying, so transparent cells thin a pixel
      // without darkening it. Half red and half transparent gives red 255 with alpha 128. With no
      // alpha at all the colour is 0, which avoids dividing by zero.
      for (int k = 0; k < 3; ++k)
        p[k] = alpha > 0 ? static_cast<uint8_t>(sum[k] / sum[3] * 255 + 0.5) : 0;
      p[3] = static_cast<uint8_t>(alpha * 255 + 0.5);
    }
  }
  return rgba;
}

// The figure at three fifths of `size`, centred on opaque black.
std::vector<uint8_t> maskable(const std::vector<Rgba>& source, int size) {
  const int inner = size * 3 / 5, offset = (size - inner) / 2;
  const std::vector<uint8_t> figure = resample(source, inner);
  std::vector<uint8_t> rgba(static_cast<size_t>(size) * size * 4, 0);
  for (size_t i = 3; i < rgba.size(); i += 4) rgba[i] = 255;
  for (int y = 0; y < inner; ++y)
    for (int x = 0; x < inner; ++x) {
      const uint8_t* from = &figure[(static_cast<size_t>(y) * inner + x) * 4];
      uint8_t* to = &rgba[(static_cast<size_t>(y + offset) * size + x + offset) * 4];
      for (int k = 0; k < 3; ++k) to[k] = static_cast<uint8_t>(from[k] * from[3] / 255);
    }
  return rgba;
}

bool write_rgba_png(const std::string& path, const std::vector<uint8_t>& rgba, int size) {
  std::FILE* f = std::fopen(path.c_str(), "wb");
  if (!f) return false;
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png ? png_create_info_struct(png) : nullptr;
  // libpng reports an error by jumping back to this setjmp, so a failure in a png call further
  // down also ends in this branch, which frees the structs and closes the file.
  if (!png || !info || setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    std::fclose(f);
    return false;
  }
  png_init_io(png, f);
  png_set_compression_level(png, 9);
  png_set_IHDR(png, info, size, size, 8, PNG_COLOR_TYPE_RGBA, PNG_INTERLACE_NONE,
               PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  png_write_info(png, info);
  for (int y = 0; y < size; ++y)
    png_write_row(png, const_cast<png_bytep>(&rgba[static_cast<size_t>(y) * size * 4]));
  png_write_end(png, info);
  png_destroy_write_struct(&png, &info);
  // Closing flushes the last buffered bytes, so a full disk may show up only here.
  return std::fclose(f) == 0;
}

}  // namespace

int main(int argc, char** argv) {
  const bool is_maskable = argc > 1 && std::string(argv[1]) == "--maskable";
  if (is_maskable) {
    --argc;
    ++argv;
  }
  if (argc < 4) {
    std::fprintf(stderr, "usage: desktop_icons [--maskable] PICTURE.icc OUT_DIR SIZE...\n");
    return 2;
  }
  std::ifstream in(argv[1], std::ios::binary);
  std::vector<unsigned char> cells{std::istreambuf_iterator<char>(in), {}};
  if (cells.size() < static_cast<size_t>(kIconBytes)) {
    std::fprintf(stderr, "desktop_icons: %s: not a picture\n", argv[1]);
    return 1;
  }
  const std::vector<Rgba> colours = picture_colours(cells);
  for (int i = 3; i < argc; ++i) {
    const int size = std::atoi(argv[i]);
    if (size < 1 || size > 1024) {
      std::fprintf(stderr, "desktop_icons: %s: not a size\n", argv[i]);
      return 2;
    }
    const std::string name = std::to_string(size) + "x" + std::to_string(size);
    const std::filesystem::path dir = std::filesystem::path(argv[2]) / name / "apps";
    std::filesystem::create_directories(dir);
    const std::vector<uint8_t> rgba =
        is_maskable ? maskable(colours, size) : resample(colours, size);
    if (!write_rgba_png(dir / "trivanta.png", rgba, size)) {
      std::fprintf(stderr, "desktop_icons: cannot write %s\n", (dir / "trivanta.png").c_str());
      return 1;
    }
  }
  return 0;
}
