#include "hosts/sdl/picture_scaler.h"

#include <algorithm>
#include <bit>
#include <cstddef>
#include <cstring>
#include <unordered_map>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace sdl {

namespace {

constexpr int kWhole = 128;  // the weights' 7-bit fixed point
constexpr int kWidth = host::kFrameWidth, kHeight = host::kFrameHeight;
constexpr int kShortestRun = 32;  // output pixels, on average over a row kept as runs
// Where the first of two neighbouring pixels stands in the 64 bits that store both.
constexpr int kFirstOfPair = std::endian::native == std::endian::little ? 0 : 32;

// Linear in two steps with no rounding between, as the renderer's vector code does it:
// down the rows first, then across the columns. `a` and `b` are the first column's two
// rows, `c` and `d` the second column's.
uint32_t mix(uint32_t a, uint32_t b, uint32_t c, uint32_t d, int row_weight, int column_weight) {
  uint32_t result = 0;
  for (int shift = 0; shift <= 16; shift += 8) {
    const uint32_t left =
        (kWhole - row_weight) * ((a >> shift) & 0xFF) + row_weight * ((b >> shift) & 0xFF);
    const uint32_t right =
        (kWhole - row_weight) * ((c >> shift) & 0xFF) + row_weight * ((d >> shift) & 0xFF);
    result |= ((left * (kWhole - column_weight) + right * column_weight) >> 14) << shift;
  }
  return result;
}

constexpr Instructions kBest =
#if defined(__SSE2__)
    Instructions::vector;
#else
    Instructions::plain;
#endif

uint32_t blend_pixel(uint64_t left, uint64_t right, int weight) {
  constexpr uint64_t kRedBlue = 0x0000FFFF0000FFFFull;  // 32-bit lanes for the products
  const uint64_t left_weight = kWhole - weight, right_weight = weight;
  const uint64_t red_blue = (left & kRedBlue) * left_weight + (right & kRedBlue) * right_weight;
  const uint64_t green =
      ((left >> 16) & 0xFFFF) * left_weight + ((right >> 16) & 0xFFFF) * right_weight;
  return static_cast<uint32_t>(((red_blue >> 14) & 0xFF) | (((green >> 14) & 0xFF) << 8) |
                               (((red_blue >> 46) & 0xFF) << 16));
}

}  // namespace

void blend_down(const uint64_t* upper, const uint64_t* lower, int lower_weight, int count,
                uint32_t* out, Instructions use) {
  int done = 0;
#if defined(__SSE2__)
  // Two pixels at a time: each lane beside the same lane of the row below, multiplied by
  // the two weights and summed in one step.
  if (use == Instructions::vector) {
    const __m128i weights = _mm_set1_epi32((lower_weight << 16) | (kWhole - lower_weight));
    for (; done + 2 <= count; done += 2) {
      const __m128i above = _mm_loadu_si128(reinterpret_cast<const __m128i*>(upper + done));
      const __m128i below = _mm_loadu_si128(reinterpret_cast<const __m128i*>(lower + done));
      const __m128i first =
          _mm_srli_epi32(_mm_madd_epi16(_mm_unpacklo_epi16(above, below), weights), 14);
      const __m128i second =
          _mm_srli_epi32(_mm_madd_epi16(_mm_unpackhi_epi16(above, below), weights), 14);
      const __m128i words = _mm_packs_epi32(first, second);
      _mm_storel_epi64(reinterpret_cast<__m128i*>(out + done), _mm_packus_epi16(words, words));
    }
  }
#else
  (void)use;
#endif
  for (; done < count; ++done) out[done] = blend_pixel(upper[done], lower[done], lower_weight);
}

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
  column_weights_.clear();
  column_sources_.clear();
  for (const Tap& c : columns_) {
    auto at = std::find(column_weights_.begin(), column_weights_.end(), c.weight);
    column_sources_.push_back({static_cast<uint16_t>(c.first), static_cast<uint16_t>(c.second),
                               static_cast<uint32_t>(at - column_weights_.begin()) * 256});
    if (at == column_weights_.end()) column_weights_.push_back(c.weight);
  }
  pair_blends_.resize(column_weights_.size() * 256);
  for (auto& row : rows_blended_) row.assign(static_cast<size_t>(std::max(view.width, 0)), 0);
  row_in_ = {-1, -1};
  recipe_of_pixel_.assign(static_cast<size_t>(std::max(view.width, 0)) * std::max(view.height, 0),
                          0);
  const size_t rows = rows_.size();
  runs_.assign(rows, {});
  runs_stale_.assign(rows, 1);
  row_hashes_.assign(rows, 0);
  copy_of_.assign(rows, -1);
  paired_.assign(rows, 0);
  pair_of_pixels_.assign(rows * static_cast<size_t>(std::max(view.width, 0) / 2), 0);
  known_ = false;
}

host::FrameRect PictureScaler::whole_output() const {
  return {view_.x, view_.y, view_.width, view_.height};
}

void PictureScaler::reach(const std::vector<Tap>& taps, int from, int to, int& first, int& last) {
  // Both sources only grow along the axis.
  first = static_cast<int>(std::partition_point(taps.begin(), taps.end(),
                                                [&](const Tap& t) { return t.second < from; }) -
                           taps.begin());
  last = static_cast<int>(
      std::partition_point(taps.begin(), taps.end(), [&](const Tap& t) { return t.first < to; }) -
      taps.begin());
}

void PictureScaler::blend_pairs() {
  for (size_t w = 0; w < column_weights_.size(); ++w) {
    const uint64_t right_weight = static_cast<uint64_t>(column_weights_[w]);
    const uint64_t left_weight = kWhole - right_weight;
    for (int pair = 0; pair < 256; ++pair) {
      const uint32_t left = colours_[pair >> 4], right = colours_[pair & 15];
      uint64_t blend = 0;
      for (int lane = 0; lane < 3; ++lane) {
        const int shift = 8 * lane;
        blend |= (left_weight * ((left >> shift) & 0xFF) + right_weight * ((right >> shift) & 0xFF))
                 << (16 * lane);
      }
      pair_blends_[w * 256 + pair] = blend;
    }
  }
}

host::FrameRect PictureScaler::update(const uint8_t* indices,
                                      const std::array<uint32_t, 16>& colours, uint32_t* out,
                                      int stride) {
  if (view_.width <= 0 || view_.height <= 0) return {};
  const bool first = !known_;
  // The rows that differ, and within them the first and last differing columns.
  int top = kHeight, bottom = -1, left = kWidth, right = -1;
  if (first) {
    std::memcpy(indices_.data(), indices, indices_.size());
    top = left = 0;
    bottom = kHeight - 1;
    right = kWidth - 1;
  }
  for (int y = 0; y < kHeight && !first; ++y) {
    const uint8_t* now = indices + static_cast<size_t>(y) * kWidth;
    uint8_t* was = &indices_[static_cast<size_t>(y) * kWidth];
    if (std::memcmp(now, was, kWidth) == 0) continue;
    top = std::min(top, y);
    bottom = y;
    int first_column = 0, last_column = kWidth - 1;
    while (now[first_column] == was[first_column]) ++first_column;
    while (now[last_column] == was[last_column]) --last_column;
    left = std::min(left, first_column);
    right = std::max(right, last_column);
    std::memcpy(was + first_column, now + first_column,
                static_cast<size_t>(last_column - first_column + 1));
  }
  known_ = true;
  const bool recoloured = first || colours != colours_;
  if (recoloured) {
    colours_ = colours;
    blend_pairs();
    recolour_recipes();
  }
  host::FrameRect changed;
  if (bottom >= 0) {
    int x0, x1, y0, y1;
    reach(columns_, left, right + 1, x0, x1);
    reach(rows_, top, bottom + 1, y0, y1);
    // The whole picture changed: a chance to number a picture that had too many recipes.
    const bool whole = x1 - x0 == view_.width && y1 - y0 == view_.height;
    if (by_recipe_ || whole)
      by_recipe_ = whole ? number_all() : number(x0, x1, y0, y1) || number_all();
    changed = {view_.x + x0, view_.y + y0, x1 - x0, y1 - y0};
    if (!recoloured) {
      if (by_recipe_)
        paint(x0, x1, y0, y1, out, stride);
      else
        draw(x0, x1, y0, y1, out, stride);
      return changed;
    }
  }
  if (!recoloured) return changed;
  // Only the colours changed: the pixels whose recipe's colour did.
  if (by_recipe_ && bottom < 0) return repaint_recoloured(out, stride);
  if (by_recipe_)
    paint(0, view_.width, 0, view_.height, out, stride);
  else
    draw(0, view_.width, 0, view_.height, out, stride);
  return whole_output();
}

void PictureScaler::recolour_recipes() {
  const std::vector<uint32_t>& recipes = numbers_.recipes();
  recipe_colours_.resize(recipes.size());
  recipe_recoloured_.resize(recipes.size());
  for (size_t n = 0; n < recipes.size(); ++n) {
    const uint32_t colour = colour_of(recipes[n]);
    recipe_recoloured_[n] = colour != recipe_colours_[n];
    recipe_colours_[n] = colour;
  }
}

void PictureScaler::make_runs(int oy) {
  const int width = view_.width;
  const uint16_t* recipes = &recipe_of_pixel_[static_cast<size_t>(oy) * width];
  std::vector<Run>& runs = runs_[oy];
  runs.clear();
  runs_stale_[oy] = 0;
  // Runs shorter than this on average are slower to fill than the row to look up by pairs.
  const size_t most = static_cast<size_t>(width) / kShortestRun;
  for (int ox = 1; ox <= width; ++ox) {
    if (ox < width && recipes[ox] == recipes[ox - 1]) continue;
    if (runs.size() == most) {
      runs.clear();
      break;
    }
    runs.push_back({static_cast<uint32_t>(ox), recipes[ox - 1]});
  }
  if (!runs.empty()) return;
  uint64_t hash = 14695981039346656037ull;  // FNV-1a over the recipes
  for (int ox = 0; ox < width; ++ox) hash = (hash ^ recipes[ox]) * 1099511628211ull;
  row_hashes_[oy] = hash;
}

// A fine pattern repeats its rows: each row looked up pixel by pixel that has the recipes
// of a row above is copied from it.
void PictureScaler::find_copies() {
  const size_t width = static_cast<size_t>(view_.width);
  std::unordered_map<uint64_t, int> first_with;
  for (int oy = 0; oy < view_.height; ++oy) {
    copy_of_[oy] = -1;
    if (!runs_[oy].empty()) continue;
    const auto [at, first] = first_with.try_emplace(row_hashes_[oy], oy);
    if (!first && std::memcmp(&recipe_of_pixel_[at->second * width], &recipe_of_pixel_[oy * width],
                              width * sizeof(uint16_t)) == 0)
      copy_of_[oy] = at->second;
  }
}

// The rows looked up pixel by pixel and not copied, by pairs of neighbouring recipes: a
// row whose pairs ran out of numbers stays unpaired.
void PictureScaler::number_pairs() {
  pair_numbers_.clear();
  const size_t width = static_cast<size_t>(view_.width), half = width / 2;
  for (int oy = 0; oy < view_.height; ++oy) {
    paired_[oy] = 0;
    if (!runs_[oy].empty() || copy_of_[oy] >= 0) continue;
    const uint16_t* recipes = &recipe_of_pixel_[oy * width];
    uint16_t* pairs = &pair_of_pixels_[oy * half];
    size_t i = 0;
    for (; i < half; ++i) {
      const uint16_t n =
          pair_numbers_.number_of(recipes[2 * i] | uint32_t{recipes[2 * i + 1]} << 16);
      if (n == RecipeNumbers::kFull) break;
      pairs[i] = n;
    }
    paired_[oy] = i == half;
  }
}

host::FrameRect PictureScaler::repaint_recoloured(uint32_t* out, int stride) {
  const uint32_t* colours = recipe_colours_.data();
  const uint8_t* recoloured = recipe_recoloured_.data();
  if (std::find(recipe_recoloured_.begin(), recipe_recoloured_.end(), 1) ==
      recipe_recoloured_.end())
    return {};  // the colours changed are nowhere on the picture
  const int width = view_.width;
  bool renumbered = false;
  for (int oy = 0; oy < view_.height; ++oy) {
    if (!runs_stale_[oy]) continue;
    make_runs(oy);
    renumbered = true;
  }
  if (renumbered) {
    find_copies();
    number_pairs();
  }
  const std::vector<uint32_t>& pairs = pair_numbers_.recipes();
  pair_colours_.resize(pairs.size());
  for (size_t n = 0; n < pairs.size(); ++n)
    pair_colours_[n] = static_cast<uint64_t>(colours[pairs[n] & 0xFFFF]) << kFirstOfPair |
                       static_cast<uint64_t>(colours[pairs[n] >> 16]) << (32 - kFirstOfPair);
  int top = view_.height, bottom = -1, left = width, right = 0;
  for (int oy = 0; oy < view_.height; ++oy) {
    uint32_t* line = out + static_cast<size_t>(view_.y + oy) * stride + view_.x;
    const std::vector<Run>& runs = runs_[oy];
    int first = width, last = 0;  // the columns written
    if (runs.empty()) {
      if (copy_of_[oy] >= 0)  // written above in this pass
        std::memcpy(line, line - static_cast<ptrdiff_t>(oy - copy_of_[oy]) * stride,
                    static_cast<size_t>(width) * sizeof(uint32_t));
      else if (paired_[oy])
        paint_pairs(oy, line);
      else
        paint(0, width, oy, oy + 1, out, stride);
      first = 0;
      last = width;
    } else {
      int start = 0;
      for (const Run& run : runs) {
        const int end = static_cast<int>(run.end);
        if (recoloured[run.recipe]) {
          std::fill(line + start, line + end, colours[run.recipe]);
          first = std::min(first, start);
          last = end;
        }
        start = end;
      }
    }
    if (first < last) {
      top = std::min(top, oy);
      bottom = oy;
      left = std::min(left, first);
      right = std::max(right, last);
    }
  }
  if (bottom < 0) return {};
  return {view_.x + left, view_.y + top, right - left, bottom - top + 1};
}

// A recipe: the four indices (upper left, upper right, lower left, lower right, four bits
// each) and the row's and the column's weights (seven bits each); one index alone when
// the weights leave only it.
bool PictureScaler::number(int x0, int x1, int y0, int y1) {
  for (int oy = y0; oy < y1; ++oy) {
    const Tap& r = rows_[oy];
    const uint8_t* upper = &indices_[static_cast<size_t>(r.first) * kWidth];
    const uint8_t* lower = &indices_[static_cast<size_t>(r.second) * kWidth];
    uint16_t* recipes = &recipe_of_pixel_[static_cast<size_t>(oy) * view_.width];
    runs_stale_[oy] = 1;
    for (int ox = x0; ox < x1; ++ox) {
      const Tap& c = columns_[ox];
      const uint32_t a = upper[c.first], b = upper[c.second], d = lower[c.first],
                     e = lower[c.second];
      const uint32_t recipe = a == b && a == d && a == e
                                  ? a
                                  : a | b << 4 | d << 8 | e << 12 |
                                        static_cast<uint32_t>(r.weight) << 16 |
                                        static_cast<uint32_t>(c.weight) << 23;
      const uint16_t n = numbers_.number_of(recipe);
      if (n == RecipeNumbers::kFull) return false;
      if (n == recipe_colours_.size()) recipe_colours_.push_back(colour_of(recipe));
      recipes[ox] = n;
    }
  }
  return true;
}

bool PictureScaler::number_all() {
  numbers_.clear();
  recipe_colours_.clear();
  return number(0, view_.width, 0, view_.height);
}

uint32_t PictureScaler::colour_of(uint32_t recipe) const {
  const int row_weight = (recipe >> 16) & 0x7F, column_weight = (recipe >> 23) & 0x7F;
  return mix(colours_[recipe & 15], colours_[(recipe >> 8) & 15], colours_[(recipe >> 4) & 15],
             colours_[(recipe >> 12) & 15], row_weight, column_weight);
}

void PictureScaler::paint(int x0, int x1, int y0, int y1, uint32_t* out, int stride) const {
  const uint32_t* colours = recipe_colours_.data();
  for (int oy = y0; oy < y1; ++oy) {
    const uint16_t* recipes = &recipe_of_pixel_[static_cast<size_t>(oy) * view_.width];
    uint32_t* line = out + static_cast<size_t>(view_.y + oy) * stride + view_.x;
    for (int ox = x0; ox < x1; ++ox) line[ox] = colours[recipes[ox]];
  }
}

// Two neighbouring pixels of a row from one look-up.
void PictureScaler::paint_pairs(int oy, uint32_t* line) const {
  const int width = view_.width, half = width / 2;
  const uint16_t* pairs = &pair_of_pixels_[static_cast<size_t>(oy) * half];
  const uint64_t* colours = pair_colours_.data();
  for (int i = 0; i < half; ++i) std::memcpy(line + 2 * i, &colours[pairs[i]], sizeof(uint64_t));
  if (width % 2 != 0)
    line[width - 1] =
        recipe_colours_[recipe_of_pixel_[static_cast<size_t>(oy) * width + width - 1]];
}

const uint64_t* PictureScaler::row_blended(int y, int keep, int x0, int x1) {
  for (int slot = 0; slot < 2; ++slot)
    if (row_in_[slot] == y) return rows_blended_[slot].data();
  const int slot = row_in_[0] == keep ? 1 : 0;
  row_in_[slot] = y;
  uint64_t* blends = rows_blended_[slot].data();
  const uint8_t* row = &indices_[static_cast<size_t>(y) * kWidth];
  for (int ox = x0; ox < x1; ++ox) {
    const ColumnSource& c = column_sources_[ox];
    blends[ox] = pair_blends_[c.pairs + ((row[c.first] << 4) | row[c.second])];
  }
  return blends;
}

// Down the output rows, each from the blends across of its two picture rows, made once
// for the output rows that share them.
void PictureScaler::draw(int x0, int x1, int y0, int y1, uint32_t* out, int stride) {
  if (x0 >= x1) return;
  row_in_ = {-1, -1};  // made for other columns, or other indices
  for (int oy = y0; oy < y1; ++oy) {
    const Tap& r = rows_[oy];
    const uint64_t* upper = row_blended(r.first, r.second, x0, x1);
    const uint64_t* lower = row_blended(r.second, r.first, x0, x1);
    uint32_t* line = out + static_cast<size_t>(view_.y + oy) * stride + view_.x;
    blend_down(upper + x0, lower + x0, r.weight, x1 - x0, line + x0, kBest);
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
      line[ox] =
          mix(upper[c.first], lower[c.first], upper[c.second], lower[c.second], r.weight, c.weight);
    }
  }
  known_ = false;  // the indices of the output are not known
  return whole_output();
}

}  // namespace sdl
