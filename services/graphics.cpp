#include "services/graphics.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <map>
#include <numbers>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "pc/fonts.h"
#include "pc/machine.h"
#include "services/ellipse_tables.h"
#include "services/line_trace.h"
#include "services/stroke_font.h"

char CGA_driver_far[1], EGAVGA_driver_far[1], ATT_driver_far[1], Herc_driver_far[1],
    IBM8514_driver_far[1], PC3270_driver_far[1];
char gothic_font_far[1], triplex_font_far[1], sansserif_font_far[1], small_font_far[1];

namespace {

struct DrawingState {
  int color = WHITE;
  int fill_pattern = SOLID_FILL;
  int fill_color = WHITE;
  int font = DEFAULT_FONT;
  int direction = HORIZ_DIR;
  int char_size = 1;
};

DrawingState& drawing_state() { return pc::current().state<DrawingState>(); }

// The eight rows of each fill pattern; bit 7 is the leftmost pixel of 8. Solid and close
// dot are exact; the program uses no other, and the rest are close likenesses.
constexpr uint8_t kPatterns[12][8] = {
    {0, 0, 0, 0, 0, 0, 0, 0},                          // empty
    {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF},  // solid
    {0xFF, 0xFF, 0, 0, 0xFF, 0xFF, 0, 0},              // line
    {0x01, 0x02, 0x04, 0x08, 0x10, 0x20, 0x40, 0x80},  // light slash
    {0xE0, 0xC1, 0x83, 0x07, 0x0E, 0x1C, 0x38, 0x70},  // slash
    {0xF0, 0x78, 0x3C, 0x1E, 0x0F, 0x87, 0xC3, 0xE1},  // backslash
    {0xA5, 0xD2, 0x69, 0xB4, 0x5A, 0x2D, 0x96, 0x4B},  // light backslash
    {0xFF, 0x88, 0x88, 0x88, 0xFF, 0x88, 0x88, 0x88},  // hatch
    {0x81, 0x42, 0x24, 0x18, 0x18, 0x24, 0x42, 0x81},  // cross hatch
    {0xCC, 0x33, 0xCC, 0x33, 0xCC, 0x33, 0xCC, 0x33},  // interleave
    {0x80, 0x00, 0x08, 0x00, 0x80, 0x00, 0x08, 0x00},  // wide dot
    {0x88, 0x00, 0x22, 0x00, 0x88, 0x00, 0x22, 0x00},  // close dot
};

pc::Vga& vga() { return pc::current().vga; }

void plot(int x, int y, int color) { vga().set_pixel(x, y, color); }

// Fills a row of pixels in the fill style: the pattern is anchored to the screen.
void fill_span(int y, int x1, int x2) {
  const DrawingState& st = drawing_state();
  vga().fill_span(y, x1, x2, kPatterns[std::clamp(st.fill_pattern, 0, 11)][y & 7], st.fill_color);
}

void draw_line(int x1, int y1, int x2, int y2, int color) {
  if (y1 == y2) {  // a row: one span
    vga().fill_span(y1, std::min(x1, x2), std::max(x1, x2), 0xFF, color);
    return;
  }
  pc::Vga::Batch screen(vga());
  auto on_screen = [](int x, int y) {
    return x >= 0 && y >= 0 && x < pc::kScreenWidth && y < pc::kScreenHeight;
  };
  // A line lies within the box of its ends: when both are on the screen, so is every pixel.
  if (on_screen(x1, y1) && on_screen(x2, y2))
    trace_line(x1, y1, x2, y2, [&](int x, int y) { screen.set_pixel_on_screen(x, y, color); });
  else
    trace_line(x1, y1, x2, y2, [&](int x, int y) { screen.set_pixel(x, y, color); });
}

// The points joined by lines, each offset by (dx, dy).
void draw_polyline(const std::vector<std::pair<int, int>>& pts, int color, int dx = 0, int dy = 0) {
  for (size_t i = 1; i < pts.size(); ++i)
    draw_line(pts[i - 1].first + dx, pts[i - 1].second + dy, pts[i].first + dx, pts[i].second + dy,
              color);
  if (pts.size() == 1) plot(pts[0].first + dx, pts[0].second + dy, color);
}

fonts::StrokeFace stroke_face(int font) {
  switch (font) {
    case TRIPLEX_FONT:
      return fonts::StrokeFace::triplex;
    case SANS_SERIF_FONT:
      return fonts::StrokeFace::sans;
    case GOTHIC_FONT:
      return fonts::StrokeFace::gothic;
    default:
      return fonts::StrokeFace::small;
  }
}

// std::lround for screen coordinates (halves away from zero), without a library call:
// v minus its truncation is exact in double.
int round_coordinate(double v) {
  auto whole = static_cast<long long>(v);
  double fraction = v - static_cast<double>(whole);
  if (fraction >= 0.5) ++whole;
  if (fraction <= -0.5) --whole;
  return static_cast<int>(whole);
}

// Maps a point of a character cell (u along the text, v down the cell) to the screen.
struct TextFrame {
  double x, y;  // top-left of the text
  bool vertical;
  int px(double u, double v) const { return round_coordinate(vertical ? x + v : x + u); }
  int py(double u, double v) const { return round_coordinate(vertical ? y - u : y + v); }
};

void bitmap_text(int x, int y, const unsigned char* s) {
  const DrawingState& st = drawing_state();
  int n = std::max(1, st.char_size);
  bool vertical = st.direction == VERT_DIR;
  int pen = 0;
  for (; *s; ++s, pen += 8 * n) {
    const uint8_t* rows = fonts::kVga8x8[*s];
    for (int r = 0; r < 8; ++r)
      for (int c = 0; c < 8; ++c) {
        if (!(rows[r] & (0x80 >> c))) continue;
        for (int i = 0; i < n; ++i)
          for (int j = 0; j < n; ++j) {
            int u = pen + c * n + j, v = r * n + i;
            // Vertical text turns a quarter anticlockwise and runs upward from y.
            if (vertical)
              plot(x + v, y - u, st.color);
            else
              plot(x + u, y + v, st.color);
          }
      }
  }
}

// The screen offsets (y * width + x) of the pixels stroke text covers on the screen, sorted.
std::vector<int> stroke_text_pixels(int x, int y, const unsigned char* s, const DrawingState& st) {
  fonts::StrokeFace face = stroke_face(st.font);
  int size = st.char_size > 0 ? st.char_size : 4;
  double scale = fonts::stroke_metrics(face).units_per_size * size / 4.0;
  TextFrame frame{static_cast<double>(x), static_cast<double>(y), st.direction == VERT_DIR};
  std::vector<int> pixels;
  auto plot = [&](int px, int py) {
    if (px >= 0 && py >= 0 && px < pc::kScreenWidth && py < pc::kScreenHeight)
      pixels.push_back(py * pc::kScreenWidth + px);
  };
  double pen = 0;
  for (; *s; ++s) {
    const fonts::StrokeGlyph& glyph = fonts::stroke_glyph(face, *s);
    for (const fonts::Segment& g : glyph.segments) {
      double u1 = pen + g.x1 * scale, v1 = g.y1 * scale, u2 = pen + g.x2 * scale, v2 = g.y2 * scale;
      trace_line(frame.px(u1, v1), frame.py(u1, v1), frame.px(u2, v2), frame.py(u2, v2), plot);
    }
    if (glyph.has_box) {
      const fonts::Segment& b = glyph.box;
      for (double v = b.y1 * scale; v <= b.y2 * scale; v += 1)
        for (double u = pen + b.x1 * scale; u <= pen + b.x2 * scale; u += 1)
          plot(frame.px(u, v), frame.py(u, v));
    }
    pen += glyph.advance * scale;
  }
  std::sort(pixels.begin(), pixels.end());
  pixels.erase(std::unique(pixels.begin(), pixels.end()), pixels.end());
  return pixels;
}

// The pixels of the texts drawn in this run, by font, size, direction, place and text: the
// program draws the same captions and node labels at the same places at every repaint.
struct StrokeTexts {
  struct Key {
    int font, char_size, direction, x, y;
    std::string text;
    bool operator<(const Key& o) const {
      return std::tie(font, char_size, direction, x, y, text) <
             std::tie(o.font, o.char_size, o.direction, o.x, o.y, o.text);
    }
  };
  std::map<Key, std::vector<int>> pixels;
};

void stroke_text(int x, int y, const unsigned char* s) {
  const DrawingState& st = drawing_state();
  auto& texts = pc::current().state<StrokeTexts>().pixels;
  // Kept small: a run that draws many different texts keeps only the recent ones.
  constexpr size_t kMostTexts = 4096;
  if (texts.size() >= kMostTexts) texts.clear();
  auto [at, made] = texts.try_emplace(
      {st.font, st.char_size, st.direction, x, y, reinterpret_cast<const char*>(s)});
  if (made) at->second = stroke_text_pixels(x, y, s, st);
  vga().set_pixels(at->second, st.color);
}

}  // namespace

int registerfarbgidriver(void*) { return 0; }
int registerfarbgifont(void*) { return 0; }

void initgraph(int* graphdriver, int* graphmode, const char*) {
  if (graphdriver) *graphdriver = VGA;
  if (graphmode) *graphmode = VGAHI;
  drawing_state() = DrawingState{};
  pc::current().set_mode(pc::VideoMode::graphics);
}

int graphresult() { return grOk; }
void closegraph() {}
void restorecrtmode() { pc::current().set_mode(pc::VideoMode::text); }
void cleardevice() {
  pc::current().buttons.clear();  // nothing is left to tap on
  for (int y = 0; y < pc::kScreenHeight; ++y)
    for (int x = 0; x < pc::kScreenWidth; ++x) plot(x, y, BLACK);
}

void setcolor(int color) { drawing_state().color = color & 0x0F; }
int getcolor() { return drawing_state().color; }
void setfillstyle(int pattern, int color) {
  DrawingState& st = drawing_state();
  st.fill_pattern = pattern;
  st.fill_color = color & 0x0F;
}
void setlinestyle(int, unsigned, int) {}  // the program only ever asks for solid thin lines
void settextstyle(int font, int direction, int charsize) {
  DrawingState& st = drawing_state();
  st.font = font;
  st.direction = direction;
  st.char_size = charsize;
}

void putpixel(int x, int y, int color) { plot(x, y, color); }
int getpixel(int x, int y) { return vga().pixel(x, y); }

void line(int x1, int y1, int x2, int y2) { draw_line(x1, y1, x2, y2, drawing_state().color); }

void rectangle(int left, int top, int right, int bottom) {
  line(left, top, right, top);
  line(right, top, right, bottom);
  line(right, bottom, left, bottom);
  line(left, bottom, left, top);
}

void bar(int left, int top, int right, int bottom) {
  if (left > right) std::swap(left, right);
  if (top > bottom) std::swap(top, bottom);
  const DrawingState& st = drawing_state();
  vga().fill_rect(left, top, right, bottom, kPatterns[std::clamp(st.fill_pattern, 0, 11)],
                  st.fill_color);
}

void bar3d(int left, int top, int right, int bottom, int depth, int topflag) {
  bar(left, top, right, bottom);
  rectangle(left, top, right, bottom);
  if (depth == 0) return;
  line(right, bottom, right + depth, bottom - depth);
  line(right + depth, bottom - depth, right + depth, top - depth);
  if (topflag) {
    line(right, top, right + depth, top - depth);
    line(left, top, left + depth, top - depth);
    line(left + depth, top - depth, right + depth, top - depth);
  }
}

void ellipse(int x, int y, int stangle, int endangle, int xradius, int yradius) {
  draw_polyline(ellipse_tables().arc(stangle, endangle, xradius, yradius), drawing_state().color, x,
                y);
}

void fillellipse(int x, int y, int xradius, int yradius) {
  int rx = std::abs(xradius), ry = std::abs(yradius);
  const std::vector<int>& halves = ellipse_tables().half_widths(rx, ry);
  for (int dy = -ry; dy <= ry; ++dy) {
    const int half = halves[static_cast<size_t>(dy + ry)];
    fill_span(y + dy, x - half, x + half);
  }
  ellipse(x, y, 0, 360, rx, ry);
}

void fillpoly(int numpoints, const int* pts) {
  if (numpoints < 2 || !pts) return;
  int ymin = pts[1], ymax = pts[1];
  for (int i = 0; i < numpoints; ++i) {
    ymin = std::min(ymin, pts[2 * i + 1]);
    ymax = std::max(ymax, pts[2 * i + 1]);
  }
  ymin = std::max(ymin, 0);
  ymax = std::min(ymax, pc::kScreenHeight - 1);
  std::vector<double> xs;
  for (int y = ymin; y <= ymax; ++y) {
    xs.clear();
    double sy = y + 0.5;
    for (int i = 0; i < numpoints; ++i) {
      int j = (i + 1) % numpoints;
      double x1 = pts[2 * i], y1 = pts[2 * i + 1], x2 = pts[2 * j], y2 = pts[2 * j + 1];
      if ((y1 <= sy && y2 > sy) || (y2 <= sy && y1 > sy))
        xs.push_back(x1 + (sy - y1) * (x2 - x1) / (y2 - y1));
    }
    std::sort(xs.begin(), xs.end());
    for (size_t k = 0; k + 1 < xs.size(); k += 2)
      fill_span(y, static_cast<int>(std::ceil(xs[k] - 0.5)),
                static_cast<int>(std::floor(xs[k + 1] - 0.5)));
  }
  for (int i = 0; i < numpoints; ++i) {
    int j = (i + 1) % numpoints;
    line(pts[2 * i], pts[2 * i + 1], pts[2 * j], pts[2 * j + 1]);
  }
}

void gettextsettings(textsettingstype* settings) {
  const DrawingState& st = drawing_state();
  *settings = {st.font, st.direction, st.char_size, 0, 2};  // justified left, top
}

void getfillsettings(fillsettingstype* settings) {
  *settings = {drawing_state().fill_pattern, drawing_state().fill_color};
}

int textwidth(const char* text) {
  if (!text) return 0;
  int length = static_cast<int>(std::strlen(text));
  const DrawingState& st = drawing_state();
  if (st.font == DEFAULT_FONT) return 8 * std::max(1, st.char_size) * length;
  fonts::StrokeFace face = stroke_face(st.font);
  int size = st.char_size > 0 ? st.char_size : 4;
  double scale = fonts::stroke_metrics(face).units_per_size * size / 4.0;
  double width = 0;
  for (const char* c = text; *c; ++c)
    width += fonts::stroke_glyph(face, static_cast<unsigned char>(*c)).advance * scale;
  return static_cast<int>(std::ceil(width));
}

void outtextxy(int x, int y, const char* text) {
  if (!text) return;
  const auto* s = reinterpret_cast<const unsigned char*>(text);
  if (drawing_state().font == DEFAULT_FONT)
    bitmap_text(x, y, s);
  else
    stroke_text(x, y, s);
}
