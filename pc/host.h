// The narrow interface between the emulated PC and whatever shows it to someone.
//
// The machine calls the host on every service the program waits with (mouse status,
// keyboard check and wait, retrace read, delay). That call is the host's chance to take
// input into the machine, show a due frame, advance a virtual clock, or end the program.
#pragma once

#include <cstdint>
#include <string_view>

#include "pc/event.h"

namespace pc {
class Machine;
}

namespace host {

enum class Service { mouse_status, keyboard_check, keyboard_wait, retrace_read };

// Thrown by a host from a service call to end the program at once (window closed,
// Ctrl+C, a test harness that stops a run). The entry point catches it.
struct Stop {
  int exit_code = 0;
};

class Host {
 public:
  virtual ~Host() = default;
  virtual uint64_t now_us() const = 0;
  virtual void service(pc::Machine& machine, Service what) = 0;
  virtual void delay(pc::Machine& machine, int ms) = 0;
  // The speaker's frequency changed at the machine's moment `at_us`; 0 is silence.
  virtual void speaker(int freq_hz, uint64_t at_us) {
    (void)freq_hz;
    (void)at_us;
  }
  // How far the machine's clock may fall behind the host's when the host wakes late from a
  // wait: how long after its moment a speaker change can still be played at that moment.
  // 0 (a virtual clock, or no sound to keep in time): the machine's clock is the host's.
  virtual uint64_t speaker_slack_us() const { return 0; }
  // Something worth a line in a log (a tone, a file made, the mode changed, ...) at the
  // machine's moment `at_us`.
  virtual void event(const Event& event, uint64_t at_us) {
    (void)event;
    (void)at_us;
  }
  // Whether the host shows the list's code and so wants its Code events. Without it the
  // program makes none: no line of code costs a thing.
  virtual bool wants_code() const { return false; }
  // What the program writes to its standard output, in UTF-8, for the terminal it runs in.
  virtual void console(std::string_view utf8) { (void)utf8; }
};

}  // namespace host
