// The window's picture scaled only where it changed: over a sequence of frames (drawing in
// parts of the picture, a pointer moving, a fade, a new size) the output shown through the
// returned rectangles alone is the output a plain full scaling of each frame makes, at the
// sizes a window and a full screen take. (That the taps are the SDL renderer's own, the
// window's test Window.ItsPictureIsTheOneSdlsRendererDraws shows on a real screen.)
#include "hosts/sdl/picture_scaler.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "host/viewport.h"

namespace {

using sdl::PictureScaler;

constexpr int kWidth = host::kFrameWidth, kHeight = host::kFrameHeight;

struct Output {
  int width, height;
  std::vector<uint32_t> pixels;
  Output(int w, int h) : width(w), height(h), pixels(static_cast<size_t>(w) * h, 0) {}
};

// What a display shows when only the rectangle `r` of `drawn` is sent to it.
void send(const Output& drawn, const host::FrameRect& r, Output& display) {
  for (int y = r.y; y < r.y + r.height; ++y)
    for (int x = r.x; x < r.x + r.width; ++x)
      display.pixels[y * display.width + x] = drawn.pixels[y * drawn.width + x];
}

// The frame scaled whole, pixel by pixel, as the renderer's filter does it: for each output
// pixel its two picture rows and columns from the taps, down the rows then across the
// columns in 7-bit weights with no rounding between.
Output full_scaling(int width, int height, const std::vector<uint8_t>& indices,
                    const std::array<uint32_t, 16>& colours) {
  Output out(width, height);
  const host::Viewport v = host::fit_picture(width, height);
  const bool linear = v.width != kWidth * v.whole_factor;
  const std::vector<sdl::Tap> columns = sdl::axis_taps(kWidth, v.whole_factor, v.width, linear);
  const std::vector<sdl::Tap> rows = sdl::axis_taps(kHeight, v.whole_factor, v.height, linear);
  for (int oy = 0; oy < v.height; ++oy)
    for (int ox = 0; ox < v.width; ++ox) {
      const sdl::Tap &r = rows[oy], &c = columns[ox];
      auto at = [&](int y, int x) { return colours[indices[y * kWidth + x]]; };
      uint32_t pixel = 0;
      for (int shift = 0; shift <= 16; shift += 8) {
        auto level = [&](uint32_t colour) { return static_cast<int>((colour >> shift) & 0xFF); };
        const int left = (128 - r.weight) * level(at(r.first, c.first)) +
                         r.weight * level(at(r.second, c.first));
        const int right = (128 - r.weight) * level(at(r.first, c.second)) +
                          r.weight * level(at(r.second, c.second));
        pixel |= static_cast<uint32_t>((left * (128 - c.weight) + right * c.weight) >> 14) << shift;
      }
      out.pixels[(v.y + oy) * width + v.x + ox] = pixel;
    }
  return out;
}

std::array<uint32_t, 16> standard_colours() {
  std::array<uint32_t, 16> c{};
  for (int i = 0; i < 16; ++i)
    c[i] = ((i & 4) ? 0xAA0000u : 0) | ((i & 2) ? 0x00AA00u : 0) | ((i & 1) ? 0x0000AAu : 0) |
           ((i & 8) ? 0x555555u : 0);
  return c;
}

class Frames {
 public:
  std::vector<uint8_t> indices = std::vector<uint8_t>(kWidth * kHeight, 1);
  std::array<uint32_t, 16> colours = standard_colours();

  void fill(int x, int y, int w, int h, uint8_t index) {
    for (int row = y; row < y + h; ++row)
      for (int col = x; col < x + w; ++col) indices[row * kWidth + col] = index;
  }
  void noise(int x, int y, int w, int h) {
    for (int row = y; row < y + h; ++row)
      for (int col = x; col < x + w; ++col) indices[row * kWidth + col] = random_() % 16;
  }
  // Flat colours, stripes and a checkerboard, as the program's screens have them.
  void pattern() {
    for (int y = 0; y < kHeight; ++y)
      for (int x = 0; x < kWidth; ++x)
        indices[y * kWidth + x] = y < 100 ? 1 : x < 320 ? ((x + y) % 2 ? 8 : 0) : (x / 7) % 3 + 2;
  }
  void fade_step() {
    for (uint32_t& c : colours) {
      uint32_t next = 0;
      for (int shift = 0; shift <= 16; shift += 8) next |= (((c >> shift) & 0xFF) * 7 / 8) << shift;
      c = next;
    }
  }

 private:
  std::mt19937 random_{24};
};

// Every output size that stands for a kind of scaling: the exact whole factors, a linear
// enlargement with and without a whole factor first, a reduction, and odd sizes whose
// picture does not start at a whole pixel.
const int kSizes[][2] = {{640, 480}, {1280, 960}, {1366, 768},  {1920, 1080},
                         {500, 375}, {801, 599},  {1023, 1000}, {333, 777}};

// Drawn first over a picture of flat colours and a fine pattern (a few recipes, each
// coloured once for a fade), then over noise (too many recipes: the blends of index pairs
// scale it), then flat again.
TEST(PictureScaler, WhatItSendsIsAFullScalingOfEveryFrame) {
  for (const auto& size : kSizes) {
    // Plain variables, not a structured binding: the lambdas below capture them, which
    // clang before 16 does not allow of a binding.
    const int width = size[0], height = size[1];
    SCOPED_TRACE(std::to_string(width) + " x " + std::to_string(height));
    Frames f;
    Output drawn(width, height), display(width, height);
    PictureScaler scaler;
    scaler.set_view(host::fit_picture(width, height));
    int step = 0;
    auto present = [&](const char* what) {
      SCOPED_TRACE(std::string(what) + ", frame " + std::to_string(step++));
      send(drawn, scaler.update(f.indices.data(), f.colours, drawn.pixels.data(), width), display);
      ASSERT_EQ(display.pixels, full_scaling(width, height, f.indices, f.colours).pixels);
    };
    auto changes = [&] {
      present("nothing changed");
      f.fill(0, 0, 1, 1, 9);
      present("the top left pixel");
      f.fill(kWidth - 1, kHeight - 1, 1, 1, 12);
      present("the bottom right pixel");
      for (int x = 3; x < 600; x += 97) {  // a pointer-sized square moving on
        f.noise(x, 400 + x / 10, 16, 16);
        present("a square");
      }
      f.fill(100, 100, 200, 1, 15);
      present("a line");
      for (int i = 0; i < 3; ++i) {
        f.fade_step();
        present("a fade");
      }
      f.fade_step();
      f.noise(50, 60, 20, 30);
      present("a fade and a drawing at once");
    };
    present("the first frame");
    f.pattern();
    present("a pattern");
    changes();
    f.noise(0, 0, kWidth, kHeight);
    present("noise all over");
    changes();
    f.fill(0, 0, kWidth, kHeight, 4);
    present("one colour all over");
    changes();
  }
}

// A change of colours alone repaints from each output row's runs of one recipe, or copies
// a row from the one above: whatever colours change, only the rectangle sent shows the
// picture as the pixel by pixel scaling of the new colours does, over flat colours, a
// pattern too fine for runs, and lines of letters.
TEST(PictureScaler, AChangeOfColoursAloneShowsTheFullScalingInTheNewColours) {
  struct Change {
    const char* what;
    void (*apply)(std::array<uint32_t, 16>&);
  };
  const Change kChanges[] = {
      {"a fade step",
       [](std::array<uint32_t, 16>& c) {
         for (uint32_t& colour : c) colour = (colour >> 1) & 0x7F7F7F;
       }},
      {"one colour of the flat part", [](std::array<uint32_t, 16>& c) { c[1] = 0x123456; }},
      {"one colour of the pattern", [](std::array<uint32_t, 16>& c) { c[8] ^= 0x010203; }},
      {"a colour nobody shows", [](std::array<uint32_t, 16>& c) { c[13] = 0xFFFFFF; }},
      {"the first colours back", [](std::array<uint32_t, 16>& c) { c = standard_colours(); }},
      {"all black", [](std::array<uint32_t, 16>& c) { c.fill(0); }},
      {"all back from black", [](std::array<uint32_t, 16>& c) { c = standard_colours(); }},
  };
  std::vector<std::array<int, 2>> sizes = {{1920, 1440}};  // and a whole factor of three
  for (const auto& size : kSizes) sizes.push_back({size[0], size[1]});
  for (const auto& size : sizes) {
    const int width = size[0], height = size[1];
    SCOPED_TRACE(std::to_string(width) + " x " + std::to_string(height));
    Frames f;
    f.pattern();
    f.fill(400, 300, 200, 20, 0);
    for (int x = 400; x < 600; x += 3) f.fill(x, 305 + x % 7, 1, 4, 15);  // letters
    Output drawn(width, height), display(width, height);
    PictureScaler scaler;
    scaler.set_view(host::fit_picture(width, height));
    send(drawn, scaler.update(f.indices.data(), f.colours, drawn.pixels.data(), width), display);
    for (int round = 0; round < 2; ++round)
      for (const Change& change : kChanges) {
        SCOPED_TRACE(std::string(change.what) + ", round " + std::to_string(round));
        change.apply(f.colours);
        const host::FrameRect r =
            scaler.update(f.indices.data(), f.colours, drawn.pixels.data(), width);
        send(drawn, r, display);
        ASSERT_EQ(display.pixels, full_scaling(width, height, f.indices, f.colours).pixels);
        if (std::string(change.what) == "a colour nobody shows") {
          EXPECT_TRUE(r.empty());
        }
      }
    // Drawings after the changes of colours are recoloured by the runs made anew: a flat
    // one, and another fine pattern where the rows were copies of rows above.
    f.fill(0, 150, kWidth, 50, 9);
    for (int y = 200; y < 210; ++y)
      for (int x = 0; x < 320; ++x) f.indices[y * kWidth + x] = (x / 2 + y) % 2 ? 8 : 3;
    send(drawn, scaler.update(f.indices.data(), f.colours, drawn.pixels.data(), width), display);
    f.colours[9] = 0xABCDEF;
    send(drawn, scaler.update(f.indices.data(), f.colours, drawn.pixels.data(), width), display);
    ASSERT_EQ(display.pixels, full_scaling(width, height, f.indices, f.colours).pixels);
  }
}

TEST(PictureScaler, ANewSizeDrawsAllOfItAgain) {
  Frames f;
  f.noise(0, 0, kWidth, kHeight);
  PictureScaler scaler;
  Output small(800, 600);
  scaler.set_view(host::fit_picture(800, 600));
  scaler.update(f.indices.data(), f.colours, small.pixels.data(), 800);
  Output large(1366, 768);
  scaler.set_view(host::fit_picture(1366, 768));
  const host::FrameRect r = scaler.update(f.indices.data(), f.colours, large.pixels.data(), 1366);
  EXPECT_EQ(r.x, 171);
  EXPECT_EQ(r.width, 1024);
  EXPECT_EQ(r.height, 768);
  EXPECT_EQ(large.pixels, full_scaling(1366, 768, f.indices, f.colours).pixels);
  // Changes after the new size are sent as parts again.
  f.fill(320, 240, 4, 4, 0);
  const host::FrameRect part =
      scaler.update(f.indices.data(), f.colours, large.pixels.data(), 1366);
  EXPECT_LT(part.width, 20);
  EXPECT_LT(part.height, 20);
}

// At whole factors the output is the picture's pixels themselves, enlarged.
TEST(PictureScaler, WholeFactorsCopyPixels) {
  Frames f;
  f.noise(0, 0, kWidth, kHeight);
  for (int factor : {1, 2}) {
    const int width = kWidth * factor, height = kHeight * factor;
    Output out = full_scaling(width, height, f.indices, f.colours);
    for (int y = 0; y < height; y += 7)
      for (int x = 0; x < width; x += 5)
        ASSERT_EQ(out.pixels[y * width + x],
                  f.colours[f.indices[(y / factor) * kWidth + x / factor]])
            << x << ", " << y << " at " << factor;
  }
}

// The vector instructions give what the plain ones give, for every weight and lanes at
// their extremes.
TEST(PictureScaler, VectorBlendsAreThePlainOnes) {
  std::mt19937 random(7);
  constexpr int kCount = 33;  // odd: the vector loop leaves one to the plain one
  std::vector<uint64_t> upper(kCount), lower(kCount);
  auto lanes = [&] {
    uint64_t v = 0;
    for (int lane = 0; lane < 3; ++lane) {
      const uint64_t choice = random() % 4;
      const uint64_t level = choice == 0 ? 0 : choice == 1 ? 128 * 255 : random() % (128 * 255 + 1);
      v |= level << (16 * lane);
    }
    return v;
  };
  for (int weight = 0; weight <= 128; ++weight) {
    for (int i = 0; i < kCount; ++i) {
      upper[i] = lanes();
      lower[i] = lanes();
    }
    std::vector<uint32_t> plain(kCount), vector(kCount);
    sdl::blend_down(upper.data(), lower.data(), weight, kCount, plain.data(),
                    sdl::Instructions::plain);
    sdl::blend_down(upper.data(), lower.data(), weight, kCount, vector.data(),
                    sdl::Instructions::vector);
    ASSERT_EQ(plain, vector) << "weight " << weight;
  }
}

}  // namespace
