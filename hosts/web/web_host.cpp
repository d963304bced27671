#include "hosts/web/web_host.h"

#include <emscripten.h>

#include <algorithm>
#include <cstdio>
#include <deque>
#include <utility>

#include "host/frame.h"
#include "pc/machine.h"

// The page's side: draw a frame, sound a tone. Both are defined in the page's script.
// The whole 640 x 480 RGBA picture, the rectangle of it that changed, and how many of the
// program's reads the picture follows (a replay of the recording shows the same picture
// after as many reads: the tests compare the two).
EM_JS(void, trivanta_draw, (const uint8_t* rgba, int x, int y, int width, int height, double reads),
      {
        Module.trivantaDraw(HEAPU8.subarray(rgba, rgba + 640 * 480 * 4), x, y, width, height,
                            reads);
      });
EM_JS(void, trivanta_tone, (int freq_hz, double at_ms), { Module.trivantaTone(freq_hz, at_ms); });
// Gives the browser its turn until `ms` have passed or the page brings input, whichever
// comes first (Module.trivantaSleep, in the page's script).
EM_ASYNC_JS(void, trivanta_wait, (int ms), { await Module.trivantaSleep(ms); });

namespace web {

namespace {

// The longest a wait lasts before the program looks again.
constexpr uint64_t kLongestWaitUs = 100000;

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

bool WebHost::take_input(pc::Machine& m) {
  bool any = !inbox().empty();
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
  const bool released = clicks_.apply_due(m.mouse, now_us());
  return released || any;
}

// Takes the page's input and shows a due frame; true when input came in (the frame then
// waits for the program's answer to it).
bool WebHost::pump(pc::Machine& m) {
  if (take_input(m)) return true;
  present_if_due(m);
  return false;
}

// As in the window: a poll that finds nothing new gives the browser its turn until input
// arrives, a frame is due or a held click's release, or three display frames have passed;
// a busy program still gives it a turn once a frame, to paint and take input.
void WebHost::service(pc::Machine& m, host::Service what) {
  uint64_t now = now_us();
  switch (what) {
    case host::Service::mouse_status:
      if (pump(m)) return;
      wait_until(m, now + pc::us_to_next_frame(now) + 2 * host::kDisplayFrameUs);
      skip_key_check_ = true;
      return;
    case host::Service::keyboard_check:
      // Read right after the mouse in the same loop, or between the program's own delays:
      // it never waits, but a busy program still lets the browser paint once a frame.
      if (std::exchange(skip_key_check_, false) || pump(m)) return;
      if (now - last_wait_us_ > host::kDisplayFrameUs) wait_until(m, now);
      return;
    case host::Service::keyboard_wait:
      wait_until(m, now + kLongestWaitUs);
      return;
    case host::Service::retrace_read:
      // To the next change of the retrace bit as the program would read it; a late wake
      // still shows the retrace once, and the next read its end at once.
      skip_key_check_ = false;
      wait_until(m, m.vga.status_changes_at(now));
      return;
  }
}

// The program's delay lasts what it asks, input or not (it is taken in on the way).
void WebHost::delay(pc::Machine& m, int ms) {
  skip_key_check_ = false;
  clicks_.program_waited(m.mouse);
  const uint64_t until = now_us() + static_cast<uint64_t>(ms) * 1000;
  while (now_us() < until) wait_until(m, until);
}

void WebHost::wait_until(pc::Machine& m, uint64_t deadline_us) {
  for (;;) {
    if (pump(m)) return;
    uint64_t now = now_us();
    if (now >= deadline_us) {
      if (now - last_wait_us_ >
          host::kDisplayFrameUs) {  // the browser's turn, at least once a frame
        trivanta_wait(0);
        last_wait_us_ = now_us();
      }
      return;
    }
    uint64_t wake = std::min(
        {deadline_us, now + kLongestWaitUs, clicks_.next_release_us(now), pacer_.next_due_us(m)});
    if (wake <= now) continue;
    trivanta_wait(static_cast<int>((wake - now + 999) / 1000));
    last_wait_us_ = now_us();
  }
}

// The page plays each change at the machine's moment plus a fixed latency.
void WebHost::speaker(int freq_hz) { trivanta_tone(freq_hz, static_cast<double>(now_us()) / 1000); }

void WebHost::present_if_due(pc::Machine& m) {
  if (!pacer_.due(m, now_us())) return;
  host::FrameRect r = composer_.update(m);
  if (r.empty()) return;
  const std::vector<uint32_t>& frame = composer_.frame();
  rgba_.resize(frame.size() * 4);
  for (int y = r.y; y < r.y + r.height; ++y)
    for (int x = r.x; x < r.x + r.width; ++x) {
      size_t i = static_cast<size_t>(y) * host::kFrameWidth + x;
      rgba_[i * 4 + 0] = static_cast<uint8_t>(frame[i] >> 16);
      rgba_[i * 4 + 1] = static_cast<uint8_t>(frame[i] >> 8);
      rgba_[i * 4 + 2] = static_cast<uint8_t>(frame[i]);
      rgba_[i * 4 + 3] = 255;
    }
  trivanta_draw(rgba_.data(), r.x, r.y, r.width, r.height, static_cast<double>(recorder_.reads()));
}

}  // namespace web

namespace web {

// The page's console takes what the program writes to its standard output.
void WebHost::console(std::string_view utf8) {
  std::fwrite(utf8.data(), 1, utf8.size(), stdout);
  std::fflush(stdout);
}

}  // namespace web
