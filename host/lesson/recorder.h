// Input written down as a script of the headless harness (a movie's plain form): each mouse move,
// button change and key after a `wait` of the time since the one before, so that the
// harness plays the same session again.
//
// Mouse moves are thinned to those that matter: the position at every press and release,
// every move while a button is held, and a move after which the screen changed (a hover
// the program answered). Other moves are only remembered, and written when one of these
// comes, so the pointer is always where it was.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "pc/keyboard.h"
#include "pc/mouse_driver.h"

namespace host {

class Recorder {
 public:
  // Times are the machine's microseconds from its start.
  void move(uint64_t us, int x, int y);
  void button(uint64_t us, pc::MouseButton button, bool down);
  void key(uint64_t us, pc::Keystroke stroke);
  // A script command of no input (a picture) at `us`.
  void command(uint64_t us, const std::string& text) {
    write_pending_move();
    write(us, text);
  }
  // The screen changed at `us` (a host calls this when it sees a new picture).
  void screen_changed(uint64_t us);
  // The script so far, ending with a wait up to `end_us`.
  std::string script(uint64_t end_us) const;

 private:
  struct Move {
    uint64_t us;
    int x, y;
  };
  void write_pending_move();
  void wait_until(uint64_t ms);
  void write(uint64_t us, const std::string& command);

  std::string lines_;
  uint64_t written_ms_ = 0;  // the script's time after its last line
  std::optional<Move> pending_;
  int buttons_down_ = 0;
  int last_x_ = -1, last_y_ = -1;  // the position the script has the pointer at
};

}  // namespace host
