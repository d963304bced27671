// Passes the host's presses and releases on to the mouse driver so that the program sees
// each of them, in order, whatever their timing: a press stays down until the program has
// read it down twice in a row (two widget groups polled in turn each get one read), or
// once and then waited (a delay, as a button drawn pressed does), and for at least the
// shortest click's time; a press that follows a held-back release waits until a read has
// seen the button up. A zero-length click (a tap, a synthetic click), one made while the
// program was busy and read nothing (a walk, a pause), and a double click are all seen as
// a person's click. No longer: a loop that acts on a press, waits, and reads again
// (taking a node out) would take a button still held as a second click. And never up
// while the hand holds the button: a read made while it is down answers down, even when
// a release before that press was never read (the two presses are one to the program),
// so that a wait for the release of the press that chose a letter also swallows the
// second press of a quick double click. Every host uses this one rule, so the window, the
// page and the harness show the program the same input.
#pragma once

#include <cstdint>
#include <deque>

#include "pc/mouse_driver.h"

namespace host {

class ClickStretcher {
 public:
  static constexpr uint64_t kShortestClickUs = 30000;
  static constexpr uint64_t kReadsWhileDown = 2;

  void press(pc::MouseDriver& mouse, pc::MouseButton b, uint64_t now_us) {
    change(mouse, b, true, now_us);
  }
  void release(pc::MouseDriver& mouse, pc::MouseButton b, uint64_t now_us) {
    change(mouse, b, false, now_us);
  }
  // The program waits (a delay): a press it has read already needs no second read.
  void program_waited(const pc::MouseDriver& mouse) {
    for (Button& s : buttons_)
      if (s.down && mouse.reads() > s.reads_at_change) s.waited = true;
  }
  // The program is about to read the buttons: one held down now is shown down, and the
  // changes held back before its press, which no read has seen, are dropped.
  void before_read(pc::MouseDriver& mouse, uint64_t now_us) {
    for (int i = 0; i < 3; ++i) {
      Button& s = buttons_[i];
      if (s.pending.empty() || !s.pending.back()) continue;
      s.pending.clear();
      if (!s.down) pass_on(mouse, static_cast<pc::MouseButton>(i), s, true, now_us);
    }
  }
  // Passes on the changes that have now been seen long enough; true when one was.
  bool apply_due(pc::MouseDriver& mouse, uint64_t now_us) {
    bool any = false;
    for (int i = 0; i < 3; ++i) {
      Button& s = buttons_[i];
      while (!s.pending.empty() && shown_long_enough(s, mouse, now_us)) {
        s.pending.pop_front();
        pass_on(mouse, static_cast<pc::MouseButton>(i), s, !s.down, now_us);
        any = true;
      }
    }
    return any;
  }
  // When, after `now_us`, a held-back release falls due by time (UINT64_MAX: none waits
  // for time; one that waits for the program's reads falls due at one of its polls).
  uint64_t next_release_us(uint64_t now_us) const {
    uint64_t next = UINT64_MAX;
    for (const Button& s : buttons_) {
      uint64_t at = s.since_us + kShortestClickUs;
      if (!s.pending.empty() && s.down && at > now_us && at < next) next = at;
    }
    return next;
  }

 private:
  struct Button {
    std::deque<bool> pending;  // changes not passed on yet, oldest first; they alternate
    bool down = false;         // as the driver has it
    uint64_t since_us = 0;     // when the driver's state last changed
    uint64_t reads_at_change = 0;
    bool waited = false;  // the program waited after reading the press
    bool pressed_before = false;
  };

  void change(pc::MouseDriver& mouse, pc::MouseButton b, bool down, uint64_t now_us) {
    Button& s = buttons_[static_cast<int>(b)];
    const bool last = s.pending.empty() ? s.down : s.pending.back();
    if (down == last) return;  // a repeat of what is already on its way
    if (s.pending.empty() && shown_long_enough(s, mouse, now_us)) {
      pass_on(mouse, b, s, down, now_us);
      return;
    }
    s.pending.push_back(down);
  }
  static void pass_on(pc::MouseDriver& mouse, pc::MouseButton b, Button& s, bool down,
                      uint64_t now_us) {
    s.down = down;
    s.pressed_before = true;
    s.since_us = now_us;
    s.reads_at_change = mouse.reads();
    s.waited = false;
    mouse.button_changed(b, down);
  }
  // Whether the driver's state has been shown long enough to change: a release once read
  // (before the first press there is none to show), a press as said above.
  static bool shown_long_enough(const Button& s, const pc::MouseDriver& mouse, uint64_t now_us) {
    const uint64_t reads = mouse.reads() - s.reads_at_change;
    if (!s.down) return !s.pressed_before || reads >= 1;
    return now_us - s.since_us >= kShortestClickUs &&
           (reads >= kReadsWhileDown || (reads >= 1 && s.waited));
  }
  Button buttons_[3];
};

}  // namespace host
