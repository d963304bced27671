// Where the program's buttons are on the screen, as the toolkit tells the machine: one
// rectangle per button its event loop looks at, updated as the loop polls and as buttons
// are destroyed or the screen is cleared. A host reads it to let a finger's tap that lands
// just beside a button count as on it; no host knows the program's widgets.
#pragma once

#include <cstddef>
#include <vector>

namespace pc {

// The pixels that count as on a button, edges included.
struct ButtonRect {
  int x1 = 0, y1 = 0, x2 = 0, y2 = 0;
  bool operator==(const ButtonRect&) const = default;
};

class ButtonTable {
 public:
  // The button `owner` (any address that names it) takes the pixels `rect`; an empty rect
  // (x2 < x1 or y2 < y1) takes none and removes it.
  void shown(const void* owner, const ButtonRect& rect);
  // The button is gone (destroyed, or erased with the screen).
  void gone(const void* owner);
  void clear() { entries_.clear(); }

  struct Entry {
    const void* owner = nullptr;
    ButtonRect rect;
  };
  const std::vector<Entry>& entries() const { return entries_; }

 private:
  std::vector<Entry> entries_;
  // The event loop names its buttons in the same order at every poll: where the next one
  // is most likely found.
  std::size_t hint_ = 0;
};

}  // namespace pc
