#include "host/screen_watch.h"

#include <cstring>

namespace host {

namespace {

// FNV-1a over 64-bit words, finished with splitmix64's mixer: a screen hashes in a few
// tens of microseconds.
class Hasher {
 public:
  void add(const uint8_t* bytes, size_t size) {
    size_t i = 0;
    for (; i + 8 <= size; i += 8) {
      uint64_t word;
      std::memcpy(&word, bytes + i, 8);
      word_in(word);
    }
    uint64_t rest = 0;
    std::memcpy(&rest, bytes + i, size - i);
    word_in(rest ^ (static_cast<uint64_t>(size - i) << 56));
  }
  uint32_t value() const {
    uint64_t z = h_;
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return static_cast<uint32_t>(z ^ (z >> 31));
  }

 private:
  void word_in(uint64_t word) { h_ = (h_ ^ word) * 0x100000001B3ull; }
  uint64_t h_ = 0xCBF29CE484222325ull;
};

bool reads_input(pc::Read read) {
  return read == pc::Read::mouse || read == pc::Read::key_check || read == pc::Read::key;
}

}  // namespace

uint32_t screen_hash(const pc::Machine& machine) {
  Hasher h;
  if (machine.mode() == pc::VideoMode::text) {
    const uint8_t text_mode = 1;
    h.add(&text_mode, 1);
    h.add(machine.text.cells().data(), machine.text.cells().size());
    return h.value();
  }
  uint8_t colours[16 * 3];
  for (int i = 0; i < 16; ++i) machine.vga.rgb_of_index(i, colours + 3 * i);
  h.add(colours, sizeof colours);
  h.add(machine.vga.pixels().data(), machine.vga.pixels().size());
  return h.value();
}

void ScreenWatch::pass(pc::Answer& answer) {
  // The inner tape first: a player that ends the session there ends it before this read.
  if (inner_) inner_->pass(answer);
  ++reads_;
  if (!reads_input(answer.read)) return;
  const Seen now{machine_.vga.generation(), machine_.text.generation(),
                 machine_.mode() == pc::VideoMode::text};
  if (now == seen_) return;
  seen_ = now;
  const uint32_t hash = screen_hash(machine_);
  // Drawn and put back between two reads: the same screen, no line.
  if (any_logged_ && hash == logged_hash_) return;
  any_logged_ = true;
  logged_hash_ = hash;
  machine_.report(events::Screen{reads_, hash});
}

}  // namespace host
