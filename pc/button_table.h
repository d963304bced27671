// Where the program's buttons are on the screen, as the toolkit tells the machine: one
// rectangle per button its event loop looks at, updated as the loop polls and as buttons
// are destroyed or the screen is cleared. A host reads it to let a finger's tap that lands
// just beside a button count as on it; no host knows the program's widgets.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace pc {

// The pixels that count as on a button, edges included.
struct ButtonRect {
  int x1 = 0, y1 = 0, x2 = 0, y2 = 0;
  bool empty() const { return x2 < x1 || y2 < y1; }
  bool operator==(const ButtonRect&) const = default;
};

class ButtonTable {
 public:
  // The button `owner` (any address that names it) takes the pixels `rect`; an empty rect
  // takes none and removes it. Called for every button at every poll of the event loop, so
  // the usual case (the buttons named in the order of the last poll) is a compare and a copy.
  void shown(const void* owner, const ButtonRect& rect) {
    if (hint_ < entries_.size() && entries_[hint_].owner == owner && !rect.empty()) {
      entries_[hint_++].rect = rect;
      return;
    }
    look_up(owner, rect);
  }
  // The button is gone (destroyed, or erased with the screen).
  void gone(const void* owner);
  void clear() {
    entries_.clear();
    ++changes_;
  }
  // Counts the buttons that came and went: while it stands still, a poll over the same
  // buttons as the last one finds the table as it left it.
  uint64_t changes() const { return changes_; }

  struct Entry {
    const void* owner = nullptr;
    ButtonRect rect;
  };
  const std::vector<Entry>& entries() const { return entries_; }

 private:
  void look_up(const void* owner, const ButtonRect& rect);

  std::vector<Entry> entries_;
  std::size_t hint_ = 0;  // where the next button is most likely found
  uint64_t changes_ = 0;
};

}  // namespace pc
