// A BIOS-like keyboard buffer: at most 15 keystrokes of (character, scan code) wait in it;
// a 16th is dropped. Reading an extended key (character 0) gives 0 first and the scan code
// on the next read.
#pragma once

#include <cstdint>
#include <deque>

namespace pc {

constexpr int kKeyboardCapacity = 15;

struct Keystroke {
  uint8_t character = 0;
  uint8_t scan = 0;
};

class Keyboard {
 public:
  // Returns false when the buffer is full and the keystroke is dropped.
  bool push(Keystroke k);
  bool has_key() const { return pending_scan_ >= 0 || !buffer_.empty(); }
  // Only when has_key().
  uint8_t read();
  void clear();

 private:
  std::deque<Keystroke> buffer_;
  int pending_scan_ = -1;
};

}  // namespace pc
