// A shape recorded once from drawing operations and painted again wherever it is wanted:
// each pixel keeps the layer of the last operation that reached it, and painting gives
// every layer its colour. The round buttons and their lamps are drawn thousands of times
// in a session, from a few sizes, the same pixels every time.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

class ShapeStamp {
 public:
  // Recording, in drawing order; offsets from the shape's centre, y downwards. Radii are
  // taken by their magnitudes, as fillellipse and ellipse take them.
  // The spans of a filled ellipse (fillellipse without its outline).
  void fill_ellipse(int rx, int ry, int layer);
  // The arc anticlockwise from `start` to `end` degrees, as ellipse draws it.
  void arc(int start, int end, int rx, int ry, int layer);
  void pixel(int dx, int dy, int layer);
  // Ends the recording: the pixels become runs of one layer along each row.
  void finish();

  // Paints the shape centred on x, y, layer k in colours[k] (low four bits), clipped to
  // the screen, as the recorded operations would have drawn it there.
  void paint(int x, int y, std::span<const int> colours) const;

  // Whether any pixel of `layer` is left uncovered by later ones.
  bool shows(int layer) const;

 private:
  struct Run {
    int16_t dy, dx1, dx2;
    uint8_t layer;
  };
  struct Mark {
    int16_t dx, dy;
    uint8_t layer;
  };
  std::vector<Mark> marks_;
  std::vector<Run> runs_;
};
