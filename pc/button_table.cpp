#include "pc/button_table.h"

namespace pc {

void ButtonTable::shown(const void* owner, const ButtonRect& rect) {
  if (rect.x2 < rect.x1 || rect.y2 < rect.y1) {
    gone(owner);
    return;
  }
  const std::size_t n = entries_.size();
  for (std::size_t k = 0; k < n; ++k) {
    Entry& e = entries_[(hint_ + k) % n];
    if (e.owner != owner) continue;
    e.rect = rect;
    hint_ = (hint_ + k + 1) % n;
    return;
  }
  entries_.push_back({owner, rect});
  hint_ = 0;
}

void ButtonTable::gone(const void* owner) {
  std::erase_if(entries_, [owner](const Entry& e) { return e.owner == owner; });
  hint_ = 0;
}

}  // namespace pc
