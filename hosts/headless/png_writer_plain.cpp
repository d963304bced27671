// A PNG writer with no library under it, for builds without libpng (WebAssembly): the
// image data (indexed when it has few colours) goes into stored (uncompressed) deflate
// blocks.
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "hosts/headless/open_output.h"
#include "hosts/headless/png_palette.h"
#include "hosts/headless/png_writer.h"

namespace headless {

namespace {

// Works bit by bit, without a table: the mask is all ones when the low bit is set and zero
// otherwise. The result is not inverted, so the caller has to apply the final XOR.
uint32_t crc32(const uint8_t* data, size_t n, uint32_t crc = 0xFFFFFFFFu) {
  for (size_t i = 0; i < n; ++i) {
    crc ^= data[i];
    for (int k = 0; k < 8; ++k) crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
  }
  return crc;
}

void put32(std::vector<uint8_t>& out, uint32_t v) {
  for (int s = 24; s >= 0; s -= 8) out.push_back(static_cast<uint8_t>(v >> s));
}

// The length counts the body alone, while the checksum covers the four type letters and the body.
void chunk(std::vector<uint8_t>& out, const char* type, const std::vector<uint8_t>& body) {
  put32(out, static_cast<uint32_t>(body.size()));
  std::vector<uint8_t> typed(type, type + 4);
  typed.insert(typed.end(), body.begin(), body.end());
  out.insert(out.end(), typed.begin(), typed.end());
  put32(out, crc32(typed.data(), typed.size()) ^ 0xFFFFFFFFu);
}

}  // namespace

bool write_png(const std::string& path, const std::vector<uint32_t>& rgb, int width, int height) {
  IndexedImage indexed;
  const bool paletted = index_colours(rgb, indexed);
  std::vector<uint8_t> raw;
  std::vector<uint8_t> packed(static_cast<size_t>(width));
  for (int y = 0; y < height; ++y) {
    raw.push_back(0);  // no filter
    if (paletted) {
      pack_row(indexed, width, y, packed.data());
      raw.insert(raw.end(), packed.begin(), packed.begin() + (width * indexed.bit_depth + 7) / 8);
      continue;
    }
    for (int x = 0; x < width; ++x) {
      uint32_t p = rgb[static_cast<size_t>(y) * width + x];
      raw.push_back(static_cast<uint8_t>(p >> 16));
      raw.push_back(static_cast<uint8_t>(p >> 8));
      raw.push_back(static_cast<uint8_t>(p));
    }
  }
  // A zlib stream: two header bytes, stored blocks, then the Adler-32 sum of the unpacked data,
  // high byte first.
  std::vector<uint8_t> z = {0x78, 0x01};
  uint32_t a = 1, b = 0;
  // Reducing after each byte keeps both sums below 65521, so neither overflows and each fits its
  // 16-bit half.
  for (uint8_t v : raw) {
    a = (a + v) % 65521;
    b = (b + a) % 65521;
  }
  // A stored block has a 16-bit length, hence the step. 70000 bytes become blocks of 65535 and
  // 4465, the second marked last. The `at == 0` test still gives empty data one final block.
  for (size_t at = 0; at < raw.size() || at == 0; at += 65535) {
    size_t n = std::min<size_t>(65535, raw.size() - at);
    bool last = at + n >= raw.size();
    z.push_back(last ? 1 : 0);
    // The length goes low byte first, then its complement: 4465 (0x1171) gives 71 11 8E EE.
    z.push_back(static_cast<uint8_t>(n));
    z.push_back(static_cast<uint8_t>(n >> 8));
    z.push_back(static_cast<uint8_t>(~n));
    z.push_back(static_cast<uint8_t>(~n >> 8));
    z.insert(z.end(), raw.begin() + static_cast<long>(at), raw.begin() + static_cast<long>(at + n));
    if (last) break;
  }
  put32(z, (b << 16) | a);

  std::vector<uint8_t> png = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  std::vector<uint8_t> header;
  put32(header, static_cast<uint32_t>(width));
  put32(header, static_cast<uint32_t>(height));
  if (paletted) {
    // Colour type 3 is a palette image, so a PLTE chunk has to come before IDAT.
    header.insert(header.end(), {static_cast<uint8_t>(indexed.bit_depth), 3, 0, 0, 0});
  } else {
    header.insert(header.end(), {8, 2, 0, 0, 0});  // 8-bit RGB
  }
  chunk(png, "IHDR", header);
  if (paletted) {
    std::vector<uint8_t> colours;
    for (uint32_t c : indexed.palette)
      colours.insert(colours.end(), {static_cast<uint8_t>(c >> 16), static_cast<uint8_t>(c >> 8),
                                     static_cast<uint8_t>(c)});
    chunk(png, "PLTE", colours);
  }
  chunk(png, "IDAT", z);
  chunk(png, "IEND", {});
  // Opened once the whole PNG is in memory, so the path is not touched earlier.
  std::FILE* f = open_output_stream(path);
  if (!f) return false;
  bool ok = std::fwrite(png.data(), 1, png.size(), f) == png.size();
  // fclose comes first in the test so that the stream is closed even after a short write.
  return std::fclose(f) == 0 && ok;
}

}  // namespace headless
