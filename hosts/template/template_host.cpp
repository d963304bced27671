// A template for a new host: copy this file, rename the class, fill in the parts marked
// HOST. The program never knows which host it runs on; a host only has to give the
// emulated PC time, input and a way to be seen and heard. The build compiles this file
// (as a library nothing links) so that it keeps up with the interface.
//
// Layers: a host may use the host core (host/*.h) and the emulated PC (pc/); only
// its main() names the program (app/enlaces.h).
#include <chrono>
#include <string_view>
#include <thread>
#include <vector>

#include "host/event_line.h"
#include "host/frame.h"
#include "host/frame_pacer.h"
#include "host/keys.h"
#include "host/stop_signals.h"
#include "pc/host.h"
#include "pc/machine.h"

namespace example {

class TemplateHost : public host::Host {
 public:
  TemplateHost() : start_(std::chrono::steady_clock::now()) { host::catch_stop_signals(); }

  // The machine's clock: microseconds since the host started. A test host may run its own
  // virtual clock instead (see headless/).
  uint64_t now_us() const override {
    auto since = std::chrono::steady_clock::now() - start_;
    return static_cast<uint64_t>(
        std::chrono::duration_cast<std::chrono::microseconds>(since).count());
  }

  // Called on every service the program waits with (mouse status, keyboard check and wait,
  // retrace read): take input into the machine, show a due frame, rest if nothing happens.
  void service(pc::Machine& machine, host::Service what) override {
    pump(machine);
    if (what == host::Service::keyboard_wait) rest_ms(5);  // HOST: better, wait for input
  }

  // The program's delay(ms): keep pumping until the time has passed.
  void delay(pc::Machine& machine, int ms) override {
    uint64_t until = now_us() + static_cast<uint64_t>(ms) * 1000;
    while (now_us() < until) {
      pump(machine);
      rest_ms(1);
    }
  }

  // The speaker's frequency, 0 for silence. HOST: play a square wave, or stay silent
  // (the program keeps its timing either way).
  void speaker(int freq_hz) override { (void)freq_hz; }

  // One event-log line per event, if the host keeps a log.
  void event(const host::Event& event) override { (void)host::event_line(now_us() / 1000, event); }

  // What the program writes to its standard output (the exit screen), in UTF-8.
  void console(std::string_view utf8) override { (void)utf8; }

 private:
  void pump(pc::Machine& machine) {
    // A stop signal (or the user closing the host) ends the program at once, cleanly.
    if (host::stop_signal()) throw host::Stop{0};
    // HOST: feed input, e.g. machine.mouse.pointer_moved(x, y),
    // machine.mouse.button_changed(pc::MouseButton::left, true),
    // machine.keyboard.push(host::keystroke(host::Key::esc)) or {character, 0}.
    if (pacer_.due(machine, now_us())) {
      host::compose_frame(machine, frame_);  // 640 x 480 pixels, 0xRRGGBB
      // HOST: show frame_.
    }
  }
  static void rest_ms(int ms) { std::this_thread::sleep_for(std::chrono::milliseconds(ms)); }

  std::chrono::steady_clock::time_point start_;
  host::FramePacer pacer_;
  std::vector<uint32_t> frame_;
};

// The host's main():
//
//   #include "app/enlaces.h"
//   #include "host/run_program.h"
//
//   int main() {
//     example::TemplateHost host;
//     pc::Machine machine(host);
//     return host::run_program(machine, enlaces_main);
//   }

}  // namespace example
