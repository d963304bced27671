/*
 * Reads a PNG through libpng's simplified API, then packs its bytes into one value a pixel.
 */
#include "png_picture.h"

#include <png.h>

Picture read_png(const std::string& path) {
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_file(&image, path.c_str())) return {};
  // Must follow the header read, which overwrites format, and precede PNG_IMAGE_SIZE, which
  // depends on it.
  image.format = PNG_FORMAT_RGB;
  std::vector<uint8_t> rgb(PNG_IMAGE_SIZE(image));
  if (!png_image_finish_read(&image, nullptr, rgb.data(), 0, nullptr)) return {};
  Picture p(image.width * image.height);
  for (size_t i = 0; i < p.size(); ++i)
    p[i] = rgb[3 * i] << 16 | rgb[3 * i + 1] << 8 | rgb[3 * i + 2];
  return p;
}
