/*
 * A queue of keystrokes plus one held scan code, which read() hands out before taking another
 * keystroke.
 */
#include "pc/keyboard.h"

namespace pc {

bool Keyboard::push(Keystroke k) {
  if (static_cast<int>(buffer_.size()) >= kKeyboardCapacity) return false;
  buffer_.push_back(k);
  return true;
}

uint8_t Keyboard::read() {
  if (pending_scan_ >= 0) {
    uint8_t scan = static_cast<uint8_t>(pending_scan_);
    pending_scan_ = -1;
    return scan;
  }
  if (buffer_.empty()) return 0;
  Keystroke k = buffer_.front();
  buffer_.pop_front();
  // The keystroke has already left the queue, so its held scan code takes no capacity.
  if (k.character == 0) pending_scan_ = k.scan;
  return k.character;
}

void Keyboard::clear() {
  buffer_.clear();
  pending_scan_ = -1;
}

}  // namespace pc
