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
  // The speaker's frequency changed; 0 is silence.
  virtual void speaker(int freq_hz) { (void)freq_hz; }
  // Something worth a line in a log: a tone, a file made, the mode changed, ...
  virtual void event(const Event& event) { (void)event; }
  // What the program writes to its standard output, in UTF-8, for the terminal it runs in.
  virtual void console(std::string_view utf8) { (void)utf8; }
};

}  // namespace host
