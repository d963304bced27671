// The web host: the same program compiled to WebAssembly, in a page. The program's
// blocking code runs unchanged; its waits yield to the browser through Asyncify, once a
// frame while it is busy and for short sleeps while it idles. The page's script pushes
// input in through the exported web_* functions and draws what present() hands it.
#pragma once

#include <cstdint>
#include <vector>

#include "gfx/host/click_stretcher.h"
#include "gfx/host/frame_pacer.h"
#include "gfx/host/host.h"
#include "gfx/pc/keyboard.h"
#include "gfx/pc/mouse_driver.h"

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

 private:
  void take_input(pc::Machine& machine);
  void present_if_due(pc::Machine& machine);
  void yield_ms(int ms);

  double start_ms_;
  uint64_t last_yield_us_ = 0;
  host::FramePacer pacer_;
  host::ClickStretcher clicks_;
  std::vector<uint32_t> frame_;
  std::vector<uint8_t> rgba_;
};

}  // namespace web
