// The window's picture scaler in a fade: one frame's update, the same picture in the next
// colours of a fade to black, at a full screen of 1920 x 1080 and in a window of
// 1280 x 960. The picture is a PNG of the program's screen (bench/measure_scaler.sh makes
// one of the intro's with the harness), else one made like it: black all round, a flat
// banner with a border, lines of text, a dithered patch and a small figure.
//
//   bench_scaler [--picture FILE.png] [Google Benchmark flags]
#include <benchmark/benchmark.h>

#include <array>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <map>
#include <vector>

#include "host/frame.h"
#include "host/viewport.h"
#include "hosts/sdl/picture_scaler.h"
#include "tests/png_picture.h"

namespace {

constexpr int kWidth = host::kFrameWidth, kHeight = host::kFrameHeight;
constexpr int kFadeSteps = 128;

std::vector<uint8_t> picture_indices;  // the picture measured

// A PNG of the screen as indices: its colours numbered as they come (the recipes depend
// only on which pixels share a colour); empty when it is not a 640 x 480 of 16 colours.
std::vector<uint8_t> indices_of_png(const char* path) {
  const Picture rgb = read_png(path);
  if (rgb.size() != static_cast<size_t>(kWidth) * kHeight) return {};
  std::map<uint32_t, uint8_t> numbers;
  std::vector<uint8_t> indices;
  for (uint32_t colour : rgb) {
    const auto at = numbers.try_emplace(colour, static_cast<uint8_t>(numbers.size())).first;
    if (at->second >= 16) return {};
    indices.push_back(at->second);
  }
  return indices;
}

std::vector<uint8_t> intro_like_picture() {
  std::vector<uint8_t> p(static_cast<size_t>(kWidth) * kHeight, 0);
  auto fill = [&](int x, int y, int w, int h, uint8_t index) {
    for (int row = y; row < y + h; ++row)
      for (int col = x; col < x + w; ++col) p[row * kWidth + col] = index;
  };
  fill(60, 40, 520, 90, 14);  // the banner and its border
  fill(70, 50, 500, 70, 1);
  uint32_t bits = 0x9E3779B9u;  // letters: a fixed pseudo-random 8 x 8 cell each
  for (int line = 0; line < 6; ++line)
    for (int cell = 0; cell < 60; ++cell) {
      bits = bits * 1664525u + 1013904223u;
      for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x)
          if ((bits >> ((y * 8 + x) % 29)) & 1 && x < 7 && y < 7)
            p[(60 + line * 12 + y) * kWidth + 80 + cell * 8 + x] = line % 2 ? 15 : 11;
    }
  for (int y = 300; y < 360; ++y)  // a dithered patch
    for (int x = 100; x < 200; ++x) p[y * kWidth + x] = (x + y) % 2 ? 8 : 0;
  fill(400, 320, 24, 40, 6);  // the figure
  fill(406, 300, 12, 20, 12);
  fill(0, 440, kWidth, 40, 2);  // the ground
  return p;
}

std::array<std::array<uint32_t, 16>, kFadeSteps> fade_colours() {
  std::array<std::array<uint32_t, 16>, kFadeSteps> steps{};
  for (int s = 0; s < kFadeSteps; ++s)
    for (int i = 0; i < 16; ++i) {
      const uint32_t full = ((i & 4) ? 0xAA0000u : 0) | ((i & 2) ? 0x00AA00u : 0) |
                            ((i & 1) ? 0x0000AAu : 0) | ((i & 8) ? 0x555555u : 0);
      uint32_t c = 0;
      for (int shift = 0; shift <= 16; shift += 8)
        c |= (((full >> shift) & 0xFF) * (kFadeSteps - 1 - s) / (kFadeSteps - 1)) << shift;
      steps[s][i] = c;
    }
  return steps;
}

void FadeFrame(benchmark::State& state) {
  const int width = static_cast<int>(state.range(0)), height = static_cast<int>(state.range(1));
  const std::vector<uint8_t>& picture = picture_indices;
  const auto steps = fade_colours();
  std::vector<uint32_t> out(static_cast<size_t>(width) * height);
  sdl::PictureScaler scaler;
  scaler.set_view(host::fit_picture(width, height));
  scaler.update(picture.data(), steps[0], out.data(), width);
  int step = 1;
  for (auto _ : state) {
    benchmark::DoNotOptimize(scaler.update(picture.data(), steps[step], out.data(), width));
    benchmark::ClobberMemory();
    step = (step + 1) % kFadeSteps;
  }
}
BENCHMARK(FadeFrame)->Args({1920, 1080})->Args({1280, 960})->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
  picture_indices = intro_like_picture();
  if (argc > 2 && std::strcmp(argv[1], "--picture") == 0) {
    picture_indices = indices_of_png(argv[2]);
    if (picture_indices.empty()) {
      std::fprintf(stderr, "bench_scaler: %s is not a 640 x 480 picture of 16 colours\n", argv[2]);
      return 1;
    }
    argv[2] = argv[0];
    argc -= 2;
    argv += 2;
  }
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
