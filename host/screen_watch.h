// The program's screen at the moments it reads input, for the event log. When the screen
// memory has changed since the last line, the next read of the mouse or the keyboard
// reports a host::events::Screen: the read's number in the program's own order (counted as
// a movie counts its reads) and a short hash of the screen. A session and its replay make
// the same reads, so their logs hold the same lines; a host whose program saw other input
// or drew another screen parts from them at the first such read.
//
// A host installs it only while it keeps a log: a read costs one comparison of counters,
// and a screen is hashed only when it changed.
#pragma once

#include <cstdint>

#include "pc/machine.h"
#include "pc/tape.h"

namespace host {

// A short hash of what the screen memory holds: in graphics mode the 640 x 480 colour
// indices and the colours the 16 indices show through the DAC, in text mode the cells.
uint32_t screen_hash(const pc::Machine& machine);

class ScreenWatch : public pc::Tape {
 public:
  // The answers still go through `inner` (a recorder or a player; nullptr: none).
  ScreenWatch(pc::Machine& machine, pc::Tape* inner) : machine_(machine), inner_(inner) {}
  void pass(pc::Answer& answer) override;
  bool plays() const override { return inner_ && inner_->plays(); }

 private:
  struct Seen {
    uint64_t pixels = ~0ull, text = ~0ull;
    bool text_mode = false;
    bool operator==(const Seen&) const = default;
  };

  pc::Machine& machine_;
  pc::Tape* inner_;
  uint64_t reads_ = 0;
  Seen seen_;                 // the screen memory's counters at the last hash
  uint32_t logged_hash_ = 0;  // the hash last reported
  bool any_logged_ = false;
};

}  // namespace host
