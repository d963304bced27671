// The VGA adapter in its 640 x 480 16-colour mode.
//
//   pixels      one byte per pixel, colour index in the low four bits
//   attribute   the 16 palette registers: index -> DAC entry (0-5, 20, 7, 56-63)
//   DAC         256 entries of 6-bit red, green, blue
//   port 3C8h   write: DAC write index; the colour component counter restarts at red
//   port 3C9h   write: red, green, blue of the current entry, then the index advances
//   port 3DAh   read: input status 1; bit 3 set during the vertical retrace, which starts
//               every 1/60 s and lasts kRetraceUs
#pragma once

#include <array>
#include <cstdint>
#include <span>

namespace pc {

constexpr int kScreenWidth = 640;
constexpr int kScreenHeight = 480;
constexpr uint16_t kPortDacWriteIndex = 0x3C8;
constexpr uint16_t kPortDacData = 0x3C9;
constexpr uint16_t kPortInputStatus = 0x3DA;
constexpr uint8_t kRetraceBit = 0x08;
constexpr uint64_t kRetraceUs = 1000;

using Dac = std::array<uint8_t, 768>;

// The standard colour of DAC entry n in the 16-colour modes (6-bit components).
Dac standard_dac();

// A 6-bit DAC level (0-63) as an 8-bit one (0-255), rounded.
constexpr uint8_t eight_bit_level(int six_bit) {
  return static_cast<uint8_t>((six_bit * 255 + 31) / 63);
}

// Microseconds from `now_us` to the start of the next frame (0 at a frame's first instant).
uint64_t us_to_next_frame(uint64_t now_us);
bool in_retrace(uint64_t now_us);
// The display frame a moment lies in, and when a frame starts (its retrace with it).
uint64_t frame_of(uint64_t now_us);
uint64_t frame_start_us(uint64_t frame);

class Vga {
 public:
  Vga();

  // Entering the graphics mode clears the screen and reloads the standard colours.
  void enter_graphics_mode();

  void set_pixel(int x, int y, int colour) {
    if (x < 0 || y < 0 || x >= kScreenWidth || y >= kScreenHeight) return;
    uint8_t& p = pixels_[y * kScreenWidth + x];
    uint8_t v = static_cast<uint8_t>(colour & 0x0F);
    if (p != v) {
      p = v;
      ++generation_;
    }
  }
  // Pixels set one by one in a run (a line, a glyph): the screen's generation moves once,
  // at the end, if any pixel changed. One batch at a time, and no other writes meanwhile.
  class Batch {
   public:
    explicit Batch(Vga& vga) : vga_(vga), pixels_(vga.pixels_.data()) {}
    ~Batch() {
      if (changed_) ++vga_.generation_;
    }
    Batch(const Batch&) = delete;
    Batch& operator=(const Batch&) = delete;
    void set_pixel(int x, int y, int colour) {
      if (x < 0 || y < 0 || x >= kScreenWidth || y >= kScreenHeight) return;
      set_pixel_on_screen(x, y, colour);
    }
    // For a caller that knows x, y is on the screen (a line whose ends both are).
    void set_pixel_on_screen(int x, int y, int colour) {
      uint8_t& p = pixels_[y * kScreenWidth + x];
      uint8_t v = static_cast<uint8_t>(colour & 0x0F);
      changed_ |= p != v;
      p = v;
    }

   private:
    Vga& vga_;
    uint8_t* pixels_;
    bool changed_ = false;
  };

  // The pixels at the given offsets (y * kScreenWidth + x, each on the screen) in `colour`.
  void set_pixels(std::span<const int> offsets, int colour);
  // Row `y` from x1 to x2 (clipped to the screen) in a fill pattern's row: a set bit
  // (bit 7 for x % 8 == 0) is `colour`, a clear one black.
  void fill_span(int y, int x1, int x2, uint8_t pattern, int colour);
  // The rectangle x1..x2, y1..y2 (clipped to the screen), row y in pattern row
  // `pattern[y & 7]`, as fill_span would paint it row by row.
  void fill_rect(int x1, int y1, int x2, int y2, const uint8_t (&pattern)[8], int colour);
  // Rows of `width` colour indices (0 to 15) from `src`, one after another, placed with
  // their top left at x, y; the block must lie on the screen.
  void put_block(int x, int y, int width, int height, const uint8_t* src);
  // `count` pixels of row `y` from x (clipped to the screen) in the colours given; a
  // kKeep leaves its pixel as it is.
  static constexpr uint8_t kKeep = 0xFF;
  void put_row(int x, int y, const uint8_t* colours, int count);
  int pixel(int x, int y) const {
    if (x < 0 || y < 0 || x >= kScreenWidth || y >= kScreenHeight) return 0;
    return pixels_[y * kScreenWidth + x];
  }

  void write_port(uint16_t port, uint8_t value);
  // Port 3DAh. A program waiting for the retrace sees it even when it reads too late to
  // catch it (a host that slept past it): once, at the first read after the frame began.
  uint8_t read_status(uint64_t now_us);
  // The first moment from `now_us` on at which a status read gives another answer than the
  // last read did: `now_us` itself when it already would, else the end of this retrace or
  // the start of the next frame. A host that sleeps until then before a read neither wakes
  // for nothing nor keeps a waiting program a frame too long.
  uint64_t status_changes_at(uint64_t now_us) const;

  const std::array<uint8_t, kScreenWidth * kScreenHeight>& pixels() const { return pixels_; }
  const Dac& dac() const { return dac_; }
  static int attribute(int index);
  // The colour a person sees for a colour index, 8 bits per component.
  void rgb_of_index(int index, uint8_t rgb[3]) const;

  // Changes on every visible change of pixels or DAC, so a host knows when to redraw.
  uint64_t generation() const { return generation_; }

 private:
  bool retrace_seen_at(uint64_t now_us) const;

  std::array<uint8_t, kScreenWidth * kScreenHeight> pixels_{};
  Dac dac_{};
  int dac_index_ = 0;
  int dac_component_ = 0;
  uint64_t generation_ = 0;
  // The last status read: its frame and whether it showed the retrace.
  uint64_t last_read_frame_ = 0;
  bool last_read_retrace_ = true;
};

}  // namespace pc
