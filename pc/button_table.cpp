/*
 * The slow path behind shown(): a linear search by owner that adds, updates or removes entries and
 * re-aims the hint.
 */
#include "pc/button_table.h"

namespace pc {

void ButtonTable::look_up(const void* owner, const ButtonRect& rect) {
  if (rect.empty()) {
    gone(owner);
    return;
  }
  for (std::size_t k = 0; k < entries_.size(); ++k) {
    if (entries_[k].owner != owner) continue;
    entries_[k].rect = rect;
    hint_ = k + 1;
    return;
  }
  entries_.push_back({owner, rect});
  hint_ = entries_.size();
  ++changes_;
}

void ButtonTable::gone(const void* owner) {
  if (std::erase_if(entries_, [owner](const Entry& e) { return e.owner == owner; })) ++changes_;
  // Erasing moves later entries down, so old positions no longer hold.
  hint_ = 0;
}

}  // namespace pc
