// The web host: the same program compiled to WebAssembly, in a page. The program's
// blocking code runs unchanged; its waits give the browser its turn through Asyncify
// until input, a frame to show or the program's own deadline. The page's script pushes
// input in through the exported web_* functions and draws what present() hands it.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "host/click_stretcher.h"
#include "host/frame_composer.h"
#include "host/frame_pacer.h"
#include "host/movie.h"
#include "pc/host.h"
#include "pc/keyboard.h"
#include "pc/mouse_driver.h"

namespace web {

class WebHost : public host::Host {
 public:
  WebHost();

  uint64_t now_us() const override;
  void service(pc::Machine& machine, host::Service what) override;
  void delay(pc::Machine& machine, int ms) override;
  void speaker(int freq_hz) override;
  void console(std::string_view utf8) override;

  // Input from the page, kept until the program next polls.
  static void queue_pointer(int x, int y);
  static void queue_button(int button, bool down);
  static void queue_key(pc::Keystroke k);

  // The session so far as a movie the headless harness plays (the page's record button).
  std::string recording() const { return recorder_.text(now_us()); }
  // The tape the machine's answers go through, for the recording.
  pc::Tape& tape() { return recorder_; }

 private:
  bool take_input(pc::Machine& machine);
  bool pump(pc::Machine& machine);
  void present_if_due(pc::Machine& machine);
  void wait_until(pc::Machine& machine, uint64_t deadline_us);

  double start_ms_;
  bool skip_key_check_ = false;
  uint64_t last_wait_us_ = 0;  // the mouse poll just before waited for this loop
  host::FramePacer pacer_;
  host::ClickStretcher clicks_;
  host::FrameComposer composer_;
  std::vector<uint8_t> rgba_;
  host::MovieRecorder recorder_;  // every run is recorded; the page asks for it when it wants it
};

}  // namespace web
