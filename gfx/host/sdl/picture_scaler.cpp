#include "gfx/host/sdl/picture_scaler.h"

#include <algorithm>
#include <cstring>

namespace sdl {

namespace {

constexpr uint8_t kMixed = 0xFF;  // an output pixel that mixes more than one index
constexpr int kWhole = 128;       // the weights' 7-bit fixed point
constexpr int kWidth = host::kFrameWidth, kHeight = host::kFrameHeight;

// Linear in two steps with no rounding between, as the renderer's vector code does it:
// down the rows first, then across the columns. `a` and `b` are the first column's two
// rows, `c` and `d` the second column's.
uint32_t mix(uint32_t a, uint32_t b, uint32_t c, uint32_t d, int row_weight, int column_weight) {
  uint32_t result = 0;
  for (int shift = 0; shift <= 16; shift += 8) {
    const uint32_t left = (kWhole - row_weight) * ((a >> shift) & 0xFF) +
                          row_weight * ((b >> shift) & 0xFF);
    const uint32_t right = (kWhole - row_weight) * ((c >> shift) & 0xFF) +
                           row_weight * ((d >> shift) & 0xFF);
    result |= ((left * (kWhole - column_weight) + right * column_weight) >> 14) << shift;
  }
  return result;
}

}  // namespace

std::vector<Tap> axis_taps(int picture, int factor, int output, bool linear) {
  std::vector<Tap> taps(static_cast<size_t>(std::max(output, 0)));
  if (!linear) {
    for (int o = 0; o < output; ++o) {
      const int p = std::min(o / factor, picture - 1);
      taps[o] = {p, p, 0};
    }
    return taps;
  }
  // The enlarged picture's pixels in 16.16 fixed point: the step per output pixel, and the
  // first output pixel's centre in source coordinates rounded to the nearest step's half,
  // less half a pixel. Outputs before the first source centre or past the last one's show
  // the edge pixel alone.
  const int source = picture * factor;
  const int64_t step = (static_cast<int64_t>(source) << 16) / output;
  const int64_t start = ((step << 15) + 0x8000) / 0x10000 - 0x8000;
  for (int o = 0; o < output; ++o) {
    const int64_t at = start + o * step;
    int first = 0, second = 0, weight = 0;
    if (at >= 0) {
      const int index = static_cast<int>(at >> 16);
      if (index > source - 2) {
        first = second = source - 1;
      } else {
        first = index;
        second = index + 1;
        weight = static_cast<int>((at >> 9) & (kWhole - 1));
      }
    }
    Tap& t = taps[o];
    t.first = first / factor;
    t.second = weight == 0 ? t.first : second / factor;
    t.weight = t.first == t.second ? 0 : weight;
  }
  return taps;
}

void PictureScaler::set_view(const host::Viewport& view) {
  view_ = view;
  const bool linear = view.width != kWidth * view.whole_factor;
  columns_ = axis_taps(kWidth, view.whole_factor, view.width, linear);
  rows_ = axis_taps(kHeight, view.whole_factor, view.height, linear);
  alone_.assign(static_cast<size_t>(view.width) * std::max(view.height, 0), kMixed);
  known_ = false;
}

host::FrameRect PictureScaler::whole_output() const {
  return {view_.x, view_.y, view_.width, view_.height};
}

void PictureScaler::reach(const std::vector<Tap>& taps, int from, int to, int& first,
                          int& last) {
  // Both sources only grow along the axis.
  first = static_cast<int>(
      std::partition_point(taps.begin(), taps.end(), [&](const Tap& t) { return t.second < from; }) -
      taps.begin());
  last = static_cast<int>(
      std::partition_point(taps.begin(), taps.end(), [&](const Tap& t) { return t.first < to; }) -
      taps.begin());
}

host::FrameRect PictureScaler::update(const uint8_t* indices,
                                      const std::array<uint32_t, 16>& colours, uint32_t* out,
                                      int stride) {
  if (view_.width <= 0 || view_.height <= 0) return {};
  if (!known_) {
    std::memcpy(indices_.data(), indices, indices_.size());
    colours_ = colours;
    scale({0, 0, kWidth, kHeight}, out, stride);
    known_ = true;
    return whole_output();
  }
  // The rows that differ, and within them the first and last differing columns.
  int top = kHeight, bottom = -1, left = kWidth, right = -1;
  for (int y = 0; y < kHeight; ++y) {
    const uint8_t* now = indices + static_cast<size_t>(y) * kWidth;
    uint8_t* was = &indices_[static_cast<size_t>(y) * kWidth];
    if (std::memcmp(now, was, kWidth) == 0) continue;
    top = std::min(top, y);
    bottom = y;
    int first = 0, last = kWidth - 1;
    while (now[first] == was[first]) ++first;
    while (now[last] == was[last]) --last;
    left = std::min(left, first);
    right = std::max(right, last);
    std::memcpy(was + first, now + first, static_cast<size_t>(last - first + 1));
  }
  const bool recoloured = colours != colours_;
  colours_ = colours;
  host::FrameRect changed;
  if (bottom >= 0) changed = scale({left, top, right - left + 1, bottom - top + 1}, out, stride);
  if (!recoloured) return changed;
  recolour(out, stride);
  return whole_output();
}

// Scales the picture's rectangle `picture` into the output with the filter's margin: every
// output pixel one of whose sources lies in it. Returns that output rectangle.
host::FrameRect PictureScaler::scale(const host::FrameRect& picture, uint32_t* out, int stride) {
  int x0, x1, y0, y1;
  reach(columns_, picture.x, picture.x + picture.width, x0, x1);
  reach(rows_, picture.y, picture.y + picture.height, y0, y1);
  for (int oy = y0; oy < y1; ++oy) {
    const Tap& r = rows_[oy];
    const uint8_t* upper = &indices_[static_cast<size_t>(r.first) * kWidth];
    const uint8_t* lower = &indices_[static_cast<size_t>(r.second) * kWidth];
    uint32_t* line = out + static_cast<size_t>(view_.y + oy) * stride + view_.x;
    uint8_t* alone = &alone_[static_cast<size_t>(oy) * view_.width];
    for (int ox = x0; ox < x1; ++ox) {
      const Tap& c = columns_[ox];
      const uint8_t a = upper[c.first], b = lower[c.first], d = upper[c.second],
                    e = lower[c.second];
      if (a == b && a == d && a == e) {
        alone[ox] = a;
        line[ox] = colours_[a];
      } else {
        alone[ox] = kMixed;
        line[ox] = mix(colours_[a], colours_[b], colours_[d], colours_[e], r.weight, c.weight);
      }
    }
  }
  return {view_.x + x0, view_.y + y0, x1 - x0, y1 - y0};
}

// New colours for unchanged indices: a pixel that shows one index alone takes its colour,
// the others mix their four sources again.
void PictureScaler::recolour(uint32_t* out, int stride) {
  for (int oy = 0; oy < view_.height; ++oy) {
    const Tap& r = rows_[oy];
    const uint8_t* upper = &indices_[static_cast<size_t>(r.first) * kWidth];
    const uint8_t* lower = &indices_[static_cast<size_t>(r.second) * kWidth];
    uint32_t* line = out + static_cast<size_t>(view_.y + oy) * stride + view_.x;
    const uint8_t* alone = &alone_[static_cast<size_t>(oy) * view_.width];
    for (int ox = 0; ox < view_.width; ++ox) {
      if (alone[ox] != kMixed) {
        line[ox] = colours_[alone[ox]];
        continue;
      }
      const Tap& c = columns_[ox];
      line[ox] = mix(colours_[upper[c.first]], colours_[lower[c.first]], colours_[upper[c.second]],
                     colours_[lower[c.second]], r.weight, c.weight);
    }
  }
}

host::FrameRect PictureScaler::update_rgb(const uint32_t* rgb, uint32_t* out, int stride) {
  if (view_.width <= 0 || view_.height <= 0) return {};
  for (int oy = 0; oy < view_.height; ++oy) {
    const Tap& r = rows_[oy];
    const uint32_t* upper = rgb + static_cast<size_t>(r.first) * kWidth;
    const uint32_t* lower = rgb + static_cast<size_t>(r.second) * kWidth;
    uint32_t* line = out + static_cast<size_t>(view_.y + oy) * stride + view_.x;
    for (int ox = 0; ox < view_.width; ++ox) {
      const Tap& c = columns_[ox];
      line[ox] = mix(upper[c.first], lower[c.first], upper[c.second], lower[c.second], r.weight,
                     c.weight);
    }
  }
  known_ = false;  // the indices of the output are not known
  return whole_output();
}

}  // namespace sdl
