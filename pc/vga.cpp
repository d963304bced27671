/*
 * Models a display adapter's pixel memory, colour registers and retrace timing. Each drawing call
 * advances generation_ at most once, and only if a stored pixel changed, so a host can skip
 * needless redraws. A colour index goes through attribute() to a DAC entry, whose levels
 * rgb_of_index() widens to 8 bits. The status answer depends on the time passed in and on the
 * previous read, which read_status() records and status_changes_at() only consults.
 */
#include "pc/vga.h"

#include <algorithm>
#include <cstring>

namespace pc {

namespace {
constexpr uint64_t kFramesPerSecond = 60;
constexpr uint64_t kMicrosPerSecond = 1000000;
}  // namespace

// Frame k starts at ceil(k * 1e6 / 60) microseconds.
uint64_t frame_start_us(uint64_t frame) {
  // Rounded up to whole microseconds: frames 1, 2 and 3 start at 16667, 33334 and 50000.
  return (frame * kMicrosPerSecond + kFramesPerSecond - 1) / kFramesPerSecond;
}

Dac standard_dac() {
  Dac dac{};
  for (int n = 0; n < 256; ++n) {
    // Only 64 distinct colours exist, so the table repeats them four times.
    int entry = n & 63;
    auto bit = [entry](int k) { return (entry >> k) & 1; };
    // The low three bits add 42 and the high three 21. Entry 20 (binary 010100) gives red 42,
    // green 21, blue 0; entry 56 (111000) gives 21 for each.
    dac[n * 3 + 0] = static_cast<uint8_t>(42 * bit(2) + 21 * bit(5));
    dac[n * 3 + 1] = static_cast<uint8_t>(42 * bit(1) + 21 * bit(4));
    dac[n * 3 + 2] = static_cast<uint8_t>(42 * bit(0) + 21 * bit(3));
  }
  return dac;
}

uint64_t us_to_next_frame(uint64_t now_us) {
  uint64_t frame = now_us * kFramesPerSecond / kMicrosPerSecond;
  // At 16667 the answer is 0; one microsecond earlier it is 1.
  if (frame_start_us(frame) == now_us) return 0;
  return frame_start_us(frame + 1) - now_us;
}

// The frame `now_us` lies in.
uint64_t frame_of(uint64_t now_us) {
  uint64_t frame = now_us * kFramesPerSecond / kMicrosPerSecond;
  // In the rounding gap at the end of the previous frame.
  if (frame > 0 && frame_start_us(frame) > now_us) --frame;
  return frame;
}

// The retrace fills the first kRetraceUs of a frame: for frame 1 that is 16667 to 17666.
bool in_retrace(uint64_t now_us) { return now_us - frame_start_us(frame_of(now_us)) < kRetraceUs; }

Vga::Vga() { dac_ = standard_dac(); }

void Vga::enter_graphics_mode() {
  pixels_.fill(0);
  dac_ = standard_dac();
  dac_index_ = 0;
  dac_component_ = 0;
  // Counts on instead of restarting, so a host that remembers an earlier value sees a difference.
  ++generation_;
}

void Vga::write_port(uint16_t port, uint8_t value) {
  if (port == kPortDacWriteIndex) {
    dac_index_ = value;
    dac_component_ = 0;
  } else if (port == kPortDacData) {
    uint8_t v = value & 0x3F;
    uint8_t& slot = dac_[dac_index_ * 3 + dac_component_];
    // Rewriting an equal level causes no redraw, but the component below must still advance or the
    // next byte would land in the wrong slot.
    if (slot != v) {
      slot = v;
      ++generation_;
    }
    if (++dac_component_ == 3) {
      dac_component_ = 0;
      // After the blue of entry 255 the next byte is the red of entry 0.
      dac_index_ = (dac_index_ + 1) & 0xFF;
    }
  }
}

void Vga::fill_span(int y, int x1, int x2, uint8_t pattern, int colour) {
  if (y < 0 || y >= kScreenHeight) return;
  x1 = std::max(x1, 0);
  x2 = std::min(x2, kScreenWidth - 1);
  if (x1 > x2) return;
  uint8_t* row = &pixels_[static_cast<size_t>(y) * kScreenWidth];
  const uint8_t fg = static_cast<uint8_t>(colour & 0x0F);
  // The pattern's eight pixels, repeated on every multiple of 8 (the row starts at one).
  uint8_t eight[8];
  // Pattern 0xA0 colours pixels 0 and 2 of the eight and leaves the rest black.
  for (int k = 0; k < 8; ++k) eight[k] = pattern & (0x80 >> k) ? fg : 0;
  bool changed = false;
  int x = x1;
  // Single pixels up to a multiple of 8, so that whole copies of eight[] keep the pattern in
  // phase. For x1 = 5 and x2 = 20 this paints 5 to 7, the block loop 8 to 15 and the last loop 16
  // to 20.
  for (; x <= x2 && (x & 7); ++x) {
    changed |= row[x] != eight[x & 7];
    row[x] = eight[x & 7];
  }
  uint64_t block, differ = 0;
  std::memcpy(&block, eight, 8);
  for (; x + 7 <= x2; x += 8) {
    uint64_t old;
    std::memcpy(&old, row + x, 8);
    // XOR leaves a set bit wherever old and new differ; collecting them avoids a branch per block.
    differ |= old ^ block;
    std::memcpy(row + x, &block, 8);
  }
  changed |= differ != 0;
  for (; x <= x2; ++x) {
    changed |= row[x] != eight[x & 7];
    row[x] = eight[x & 7];
  }
  if (changed) ++generation_;
}

// Nothing is clipped, so the offsets must already be on the screen. A repeated offset does no
// harm, since its second write finds the colour in place.
void Vga::set_pixels(std::span<const int> offsets, int colour) {
  const uint8_t v = static_cast<uint8_t>(colour & 0x0F);
  uint8_t differ = 0;
  for (int offset : offsets) {
    uint8_t& p = pixels_[static_cast<size_t>(offset)];
    differ |= p ^ v;
    p = v;
  }
  if (differ) ++generation_;
}

void Vga::fill_rect(int x1, int y1, int x2, int y2, const uint8_t (&pattern)[8], int colour) {
  x1 = std::max(x1, 0);
  x2 = std::min(x2, kScreenWidth - 1);
  y1 = std::max(y1, 0);
  y2 = std::min(y2, kScreenHeight - 1);
  if (x1 > x2 || y1 > y2) return;
  // Each pattern row laid out once for the rectangle's columns; then a row is one
  // comparison and one copy, which the C library does many bytes at a time.
  const uint8_t fg = static_cast<uint8_t>(colour & 0x0F);
  const size_t width = static_cast<size_t>(x2 - x1 + 1);
  // A low rectangle needs fewer than eight pattern rows: with y1 = 6 and three rows, only phases
  // 6, 7 and 0 are laid out and later looked up.
  const int rows = std::min(8, y2 - y1 + 1);
  alignas(8) uint8_t wanted[8][kScreenWidth];
  for (int r = 0; r < rows; ++r) {
    const int phase = (y1 + r) & 7;
    uint8_t eight[8];
    for (int k = 0; k < 8; ++k) eight[k] = pattern[phase] & (0x80 >> k) ? fg : 0;
    // Starts at the multiple of 8 at or below x1 to keep the phase. The last copy ends at column
    // 639 at the latest, because the screen width is a multiple of 8.
    for (int x = x1 & ~7; x <= x2; x += 8) std::memcpy(&wanted[phase][x], eight, 8);
  }
  bool changed = false;
  for (int y = y1; y <= y2; ++y) {
    uint8_t* row = &pixels_[static_cast<size_t>(y) * kScreenWidth + x1];
    const uint8_t* want = &wanted[y & 7][x1];
    // Comparing matters only until the first difference; after that the generation will move
    // anyway and rows are simply copied.
    if (!changed && std::memcmp(row, want, width) == 0) continue;
    std::memcpy(row, want, width);
    changed = true;
  }
  if (changed) ++generation_;
}

// Neither clips nor masks: the block must fit the screen and src must hold indices 0 to 15.
void Vga::put_block(int x, int y, int width, int height, const uint8_t* src) {
  bool changed = false;
  const size_t count = static_cast<size_t>(width);
  for (int r = 0; r < height; ++r, src += count) {
    uint8_t* row = &pixels_[static_cast<size_t>(y + r) * kScreenWidth + x];
    if (!changed && std::memcmp(row, src, count) == 0) continue;
    std::memcpy(row, src, count);
    changed = true;
  }
  if (changed) ++generation_;
}

void Vga::put_row(int x, int y, const uint8_t* colours, int count) {
  if (y < 0 || y >= kScreenHeight) return;
  // With x = -3 and count = 10, i runs from 3 to 9 and fills columns 0 to 6. A row wholly off the
  // screen gives first >= last and paints nothing.
  int first = std::max(0, -x), last = std::min(count, kScreenWidth - x);
  uint8_t* row = &pixels_[static_cast<size_t>(y) * kScreenWidth];
  uint8_t differ = 0;
  for (int i = first; i < last; ++i) {  // without branches, so that it vectorises
    uint8_t old = row[x + i];
    uint8_t v = colours[i] == kKeep ? old : static_cast<uint8_t>(colours[i] & 0x0F);
    differ |= old ^ v;
    row[x + i] = v;
  }
  if (differ) ++generation_;
}

bool Vga::retrace_seen_at(uint64_t now_us) const {
  // A read at 15000 shows no retrace; if the next comes at 20000, past the retrace of frame 1, it
  // still reports one. The read after that, at 21000, does not.
  return in_retrace(now_us) || (!last_read_retrace_ && frame_of(now_us) > last_read_frame_);
}

uint8_t Vga::read_status(uint64_t now_us) {
  // Worked out before the two fields it depends on are overwritten.
  bool retrace = retrace_seen_at(now_us);
  last_read_frame_ = frame_of(now_us);
  last_read_retrace_ = retrace;
  return retrace ? kRetraceBit : 0;
}

uint64_t Vga::status_changes_at(uint64_t now_us) const {
  const bool retrace = retrace_seen_at(now_us);
  if (retrace != last_read_retrace_) return now_us;
  // Unchanged and showing the retrace: a real one (a latched one follows a read without).
  if (retrace) return frame_start_us(frame_of(now_us)) + kRetraceUs;
  // No retrace shows now, so the next change is the following frame's start.
  return now_us + us_to_next_frame(now_us);
}

int Vga::attribute(int index) {
  // Index 6 goes to entry 20, which is brown in the standard colours, where entry 6 would be (42,
  // 42, 0).
  static constexpr uint8_t kMap[16] = {0, 1, 2, 3, 4, 5, 20, 7, 56, 57, 58, 59, 60, 61, 62, 63};
  return kMap[index & 0x0F];
}

void Vga::rgb_of_index(int index, uint8_t rgb[3]) const {
  int entry = attribute(index);
  for (int c = 0; c < 3; ++c) {
    rgb[c] = eight_bit_level(dac_[entry * 3 + c]);
  }
}

}  // namespace pc
