#include "gfx/host/web/web_host.h"

#include <emscripten.h>

#include <algorithm>
#include <cstdio>
#include <deque>

#include "gfx/host/frame.h"
#include "gfx/pc/machine.h"

// The page's side: draw a frame, sound a tone. Both are defined in the page's script.
EM_JS(void, trivanta_draw, (const uint8_t* rgba, int width, int height),
      { Module.trivantaDraw(HEAPU8.subarray(rgba, rgba + width * height * 4), width, height); });
EM_JS(void, trivanta_tone, (int freq_hz), { Module.trivantaTone(freq_hz); });

namespace web {

namespace {

struct Input {
  enum Kind { pointer, button, key } kind;
  int a = 0, b = 0;
  pc::Keystroke k;
};
std::deque<Input>& inbox() {
  static std::deque<Input> queue;
  return queue;
}

}  // namespace

WebHost::WebHost() : start_ms_(emscripten_get_now()) {}

uint64_t WebHost::now_us() const {
  return static_cast<uint64_t>((emscripten_get_now() - start_ms_) * 1000.0);
}

void WebHost::queue_pointer(int x, int y) { inbox().push_back({Input::pointer, x, y, {}}); }
void WebHost::queue_button(int button, bool down) {
  inbox().push_back({Input::button, button, down ? 1 : 0, {}});
}
void WebHost::queue_key(pc::Keystroke k) { inbox().push_back({Input::key, 0, 0, k}); }

void WebHost::take_input(pc::Machine& m) {
  for (; !inbox().empty(); inbox().pop_front()) {
    const Input& in = inbox().front();
    switch (in.kind) {
      case Input::pointer:
        m.mouse.pointer_moved(in.a, in.b);
        break;
      case Input::button: {
        auto b = static_cast<pc::MouseButton>(std::clamp(in.a, 0, 2));
        if (in.b)
          clicks_.press(m.mouse, b, now_us());
        else
          clicks_.release(m.mouse, b, now_us());
        break;
      }
      case Input::key:
        m.keyboard.push(in.k);
        break;
    }
  }
  clicks_.apply_due(m.mouse, now_us());
}

void WebHost::yield_ms(int ms) {
  emscripten_sleep(static_cast<unsigned>(std::max(ms, 0)));
  last_yield_us_ = now_us();
}

void WebHost::service(pc::Machine& m, host::Service what) {
  take_input(m);
  present_if_due(m);
  uint64_t now = now_us();
  switch (what) {
    case host::Service::mouse_status:
      // An idle poll rests a moment, which is also the browser's chance to run.
      yield_ms(1);
      break;
    case host::Service::keyboard_check:
      if (now - last_yield_us_ > host::kDisplayFrameUs) yield_ms(0);
      break;
    case host::Service::keyboard_wait:
      yield_ms(10);
      break;
    case host::Service::retrace_read: {
      // Sleep through most of the frame, then read on until the retrace starts, so that
      // no retrace is missed however late the browser wakes us.
      uint64_t to_next = pc::us_to_next_frame(now);
      if (!pc::in_retrace(now) && to_next > 6000) yield_ms(static_cast<int>(to_next / 1000) - 5);
      break;
    }
  }
  take_input(m);
}

void WebHost::delay(pc::Machine& m, int ms) {
  uint64_t until = now_us() + static_cast<uint64_t>(ms) * 1000;
  for (;;) {
    take_input(m);
    present_if_due(m);
    uint64_t now = now_us();
    if (now >= until) return;
    yield_ms(static_cast<int>(std::min<uint64_t>((until - now) / 1000, 16)));
  }
}

void WebHost::speaker(int freq_hz) { trivanta_tone(freq_hz); }

void WebHost::present_if_due(pc::Machine& m) {
  if (!pacer_.due(m, now_us())) return;
  host::compose_frame(m, frame_);
  rgba_.resize(frame_.size() * 4);
  for (size_t i = 0; i < frame_.size(); ++i) {
    rgba_[i * 4 + 0] = static_cast<uint8_t>(frame_[i] >> 16);
    rgba_[i * 4 + 1] = static_cast<uint8_t>(frame_[i] >> 8);
    rgba_[i * 4 + 2] = static_cast<uint8_t>(frame_[i]);
    rgba_[i * 4 + 3] = 255;
  }
  trivanta_draw(rgba_.data(), host::kFrameWidth, host::kFrameHeight);
}

}  // namespace web

namespace web {

// The page's console takes what the program writes to its standard output.
void WebHost::console(std::string_view utf8) {
  std::fwrite(utf8.data(), 1, utf8.size(), stdout);
  std::fflush(stdout);
}

}  // namespace web
