/*
 * Turns Hershey glyph strings into line segments measured from the pen and the top of the
 * character cell. build_glyph() takes a printable ASCII character straight from decode(); for
 * other codes compose() names a base glyph, whose points are altered and given accent strokes
 * before they become segments. Until that last step the points stay in Hershey coordinates, with
 * the baseline at 9. stroke_glyph() keeps the results for all faces and codes in one table.
 */
#include "services/stroke_font.h"

#include <array>
#include <initializer_list>
#include <utility>
#include <vector>

#include "pc/fonts.h"

namespace fonts {

namespace {

// Hershey glyphs put capitals between y -12 and the baseline at 9 (in units, y down); the
// cell starts a few units above the capitals so that accents on capitals fit.
constexpr double kCellTop = -16.0;
constexpr double kBaseline = 9.0;

const char* const* table(StrokeFace face) {
  switch (face) {
    case StrokeFace::small:
      return kStrokeSmall;
    case StrokeFace::triplex:
      return kStrokeTriplex;
    case StrokeFace::sans:
      return kStrokeSans;
    case StrokeFace::gothic:
      return kStrokeGothic;
  }
  return kStrokeSmall;
}

enum class Accent { none, acute, grave, circumflex, diaeresis, tilde, ring, cedilla };

struct Composed {
  char base;
  Accent accent;
  bool turned = false;   // drawn upside down (¿ ¡)
  bool dotless = false;  // strokes above the x-height left out (the dot of i)
};

// Code page 437 letters that the Hershey data lacks, as base glyph plus accent.
bool compose(unsigned char c, Composed& out) {
  struct Entry {
    unsigned char code;
    Composed how;
  };
  static const Entry kEntries[] = {
      {0x80, {'C', Accent::cedilla}},
      {0x81, {'u', Accent::diaeresis}},
      {0x82, {'e', Accent::acute}},
      {0x83, {'a', Accent::circumflex}},
      {0x84, {'a', Accent::diaeresis}},
      {0x85, {'a', Accent::grave}},
      {0x86, {'a', Accent::ring}},
      {0x87, {'c', Accent::cedilla}},
      {0x88, {'e', Accent::circumflex}},
      {0x89, {'e', Accent::diaeresis}},
      {0x8A, {'e', Accent::grave}},
      {0x8B, {'i', Accent::diaeresis, false, true}},
      {0x8C, {'i', Accent::circumflex, false, true}},
      {0x8D, {'i', Accent::grave, false, true}},
      {0x8E, {'A', Accent::diaeresis}},
      {0x8F, {'A', Accent::ring}},
      {0x90, {'E', Accent::acute}},
      {0x93, {'o', Accent::circumflex}},
      {0x94, {'o', Accent::diaeresis}},
      {0x95, {'o', Accent::grave}},
      {0x96, {'u', Accent::circumflex}},
      {0x97, {'u', Accent::grave}},
      {0x98, {'y', Accent::diaeresis}},
      {0x99, {'O', Accent::diaeresis}},
      {0x9A, {'U', Accent::diaeresis}},
      {0xA0, {'a', Accent::acute}},
      {0xA1, {'i', Accent::acute, false, true}},
      {0xA2, {'o', Accent::acute}},
      {0xA3, {'u', Accent::acute}},
      {0xA4, {'n', Accent::tilde}},
      {0xA5, {'N', Accent::tilde}},
      {0xA8, {'?', Accent::none, true}},
      {0xAD, {'!', Accent::none, true}},
  };
  for (const Entry& e : kEntries)
    if (e.code == c) {
      out = e.how;
      return true;
    }
  return false;
}

// A point with pen_up set begins a stroke: no line leads to it from the point before.
struct Point {
  double x, y;
  bool pen_up;
};

struct Glyph {
  double left = 0, right = 0;
  std::vector<Point> points;
};

// The first two characters give the left and right bounds, and each later pair gives one point,
// all as distances from 'R': 'M' is -5 and 'W' is 5. The pair " R" is not a point but lifts the
// pen. A character outside 32 to 126 gives an empty glyph with zero bounds.
Glyph decode(StrokeFace face, char ascii) {
  Glyph g;
  if (ascii < 32 || ascii > 126) return g;
  const char* s = table(face)[ascii - 32];
  // Tested in this order so that an empty string is not read past its terminator.
  if (!s[0] || !s[1]) return g;
  g.left = s[0] - 'R';
  g.right = s[1] - 'R';
  // Starts lifted, so the first point of a glyph always opens a stroke.
  bool pen_up = true;
  for (const char* p = s + 2; p[0] && p[1]; p += 2) {
    if (p[0] == ' ' && p[1] == 'R') {
      pen_up = true;
      continue;
    }
    g.points.push_back({static_cast<double>(p[0] - 'R'), static_cast<double>(p[1] - 'R'), pen_up});
    pen_up = false;
  }
  return g;
}

// Appends the accent's strokes centred on cx. For capitals the top is -16, the upper edge of the
// cell, so the accent begins at 0 once build_glyph() shifts it; for other letters it is -10. The
// cedilla ignores that value and hangs from the baseline.
void accent_strokes(Accent accent, double cx, bool capital, std::vector<Point>& pts) {
  double top = capital ? -16.0 : -10.0;  // upper edge of the accent, in Hershey y
  auto stroke = [&pts](std::initializer_list<std::pair<double, double>> xy) {
    bool first = true;
    for (auto [x, y] : xy) {
      pts.push_back({x, y, first});
      first = false;
    }
  };
  switch (accent) {
    case Accent::none:
      break;
    case Accent::acute:
      stroke({{cx - 1, top + 3}, {cx + 2, top}});
      break;
    case Accent::grave:
      stroke({{cx - 2, top}, {cx + 1, top + 3}});
      break;
    case Accent::circumflex:
      stroke({{cx - 3, top + 3}, {cx, top}, {cx + 3, top + 3}});
      break;
    case Accent::diaeresis:
      stroke({{cx - 3, top + 1}, {cx - 3, top + 2}});
      stroke({{cx + 3, top + 1}, {cx + 3, top + 2}});
      break;
    case Accent::tilde:
      stroke({{cx - 4, top + 2}, {cx - 2, top}, {cx + 2, top + 2}, {cx + 4, top}});
      break;
    case Accent::ring:
      // The ring ends on its starting point, which closes the diamond.
      stroke({{cx, top}, {cx + 2, top + 1.5}, {cx, top + 3}, {cx - 2, top + 1.5}, {cx, top}});
      break;
    case Accent::cedilla:
      stroke({{cx, 9}, {cx, 11}, {cx + 2, 12}, {cx, 14}});
      break;
  }
}

}  // namespace

StrokeMetrics stroke_metrics(StrokeFace face) {
  // The small font is the compact one: about 6 pixels a character at size 4.
  double scale = face == StrokeFace::small ? 0.32 : 1.0;
  return {scale, 32.0};
}

namespace {

// The order matters: the dot is removed and the glyph turned before the accent is added, so
// neither step touches the accent's own strokes.
StrokeGlyph build_glyph(StrokeFace face, unsigned char c) {
  StrokeGlyph out;
  if (c == 0xDB) {  // full block: a filled cell
    out.has_box = true;
    // The box runs from 0 to 27 across, and the advance of 28 starts the next character just after
    // it.
    out.box = {0, 0, 27, 32};
    out.advance = 28;
    return out;
  }
  Glyph g;
  if (c >= 32 && c <= 126) {
    g = decode(face, static_cast<char>(c));
  } else {
    Composed how;
    // A code with no composition returns with no segments and zero advance.
    if (!compose(c, how)) return out;
    g = decode(face, how.base);
    if (how.dotless) {
      std::vector<Point> kept;
      bool keep_stroke = true;
      for (size_t i = 0; i < g.points.size(); ++i) {
        // The decision is made once, at the start of a stroke, and holds for all its points, so a
        // stroke is kept or dropped whole.
        if (g.points[i].pen_up) {
          // A stroke lying wholly above the x-height is the dot.
          keep_stroke = false;
          // Looks ahead over this stroke only: j == i lets its own lifted start through, and the
          // next lifted point ends the scan. One point below -7 is enough to keep the stroke.
          for (size_t j = i; j < g.points.size() && (j == i || !g.points[j].pen_up); ++j)
            if (g.points[j].y > -7) keep_stroke = true;
        }
        if (keep_stroke) kept.push_back(g.points[i]);
      }
      g.points = kept;
    }
    if (how.turned) {
      // Turn the glyph half round about the middle between the capital top and the
      // baseline, so that ¿ and ¡ hang down from the x-height as they should.
      double mid = (-12.0 + kBaseline) / 2;
      // With mid at -1.5 the new y is 1 - y, so the baseline 9 goes to -8 and the capital top -12
      // goes to 13. Mirroring x about the middle of the bounds leaves the advance as it was.
      for (Point& p : g.points) {
        p.x = (g.left + g.right) - p.x;
        p.y = 2 * mid - p.y + 4;
      }
    }
    bool capital = how.base >= 'A' && how.base <= 'Z';
    accent_strokes(how.accent, (g.left + g.right) / 2, capital, g.points);
  }
  // Joins each point to the one before it unless it opens a stroke, so a stroke of a single point
  // leaves no segment. Subtracting the left bound and the cell top moves the origin: the baseline
  // 9 becomes 25.
  for (size_t i = 1; i < g.points.size(); ++i) {
    if (g.points[i].pen_up) continue;
    const Point& a = g.points[i - 1];
    const Point& b = g.points[i];
    out.segments.push_back({a.x - g.left, a.y - kCellTop, b.x - g.left, b.y - kCellTop});
  }
  out.advance = g.right - g.left;
  return out;
}

}  // namespace

// The table is filled on the first call and lives until the program ends, so the returned
// reference stays valid. The face's enum value is the index, so a new face needs a larger array
// and a place in the list below.
const StrokeGlyph& stroke_glyph(StrokeFace face, unsigned char c) {
  using Face = std::array<StrokeGlyph, 256>;
  static const std::array<Face, 4> kGlyphs = [] {
    std::array<Face, 4> all;
    for (StrokeFace f :
         {StrokeFace::small, StrokeFace::triplex, StrokeFace::sans, StrokeFace::gothic})
      for (int code = 0; code < 256; ++code)
        all[static_cast<size_t>(f)][code] = build_glyph(f, static_cast<unsigned char>(code));
    return all;
  }();
  return kGlyphs[static_cast<size_t>(face)][c];
}

}  // namespace fonts
