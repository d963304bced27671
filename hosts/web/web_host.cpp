#include "hosts/web/web_host.h"

#include <emscripten.h>

#include <algorithm>
#include <cstdio>
#include <deque>
#include <string_view>
#include <utility>
#include <variant>

#include "host/event_line.h"
#include "host/frame.h"
#include "host/tap_snap.h"
#include "host/virtual_clock.h"
#include "pc/machine.h"

// The page's side: draw a frame, sound a tone. Both are defined in the page's script.
// The whole 640 x 480 RGBA picture, the rectangle of it that changed, how many of the
// program's reads the picture follows (a replay of the recording shows the same picture
// after as many reads: the tests compare the two) and the machine's moment it shows.
EM_JS(void, trivanta_draw,
      (const uint8_t* rgba, int x, int y, int width, int height, double reads, double ms), {
        Module.trivantaDraw(HEAPU8.subarray(rgba, rgba + 640 * 480 * 4), x, y, width, height, reads,
                            ms);
      });
EM_JS(void, trivanta_tone, (int freq_hz, double at_ms), { Module.trivantaTone(freq_hz, at_ms); });
// What the lesson shows or what just happened, as the event log's text (Module.trivantaSaid
// words it for the page's reader and captions).
EM_JS(void, trivanta_said, (const char* line), { Module.trivantaSaid(UTF8ToString(line)); });
// Gives the browser its turn until `ms` have passed or the page brings input, whichever
// comes first (Module.trivantaSleep, in the page's script).
EM_ASYNC_JS(void, trivanta_wait, (int ms), { await Module.trivantaSleep(ms); });
// A lesson playing has stopped for good: at its end (error ""), or where the program left
// the movie's path (the movie's line named).
EM_JS(void, trivanta_lesson_held, (const char* error),
      { Module.trivantaLessonHeld(UTF8ToString(error)); });

namespace web {

namespace {

struct Input {
  enum Kind { pointer, touch, button, key } kind;
  int a = 0, b = 0;
  pc::Keystroke k;
  double x = 0, y = 0, screen_per_pixel = 1;  // a touch
};
std::deque<Input>& inbox() {
  static std::deque<Input> queue;
  return queue;
}

}  // namespace

namespace {
// The running program's host, whose session takes the page's wishes.
WebHost* g_playing = nullptr;
// The page's wish given before its program started.
PlayControl& early_wish() {
  static PlayControl c;
  return c;
}
}  // namespace

// The live clock counts from the host's start.
WebHost::WebHost()
    : session_(static_cast<host::LessonPlayback::Hooks&>(*this), emscripten_get_now()) {}

WebHost::~WebHost() {
  if (g_playing == this) g_playing = nullptr;
}

uint64_t WebHost::now_us() const { return session_.now_us(); }

void WebHost::wish(const PlayControl& wish) {
  // The moment, the speed and playing: a take-over asked for stays asked for.
  const auto take = [&](PlayControl& c) {
    const bool take_over = c.take_over;
    c = wish;
    c.take_over = take_over;
  };
  take(early_wish());
  if (g_playing && g_playing->session_.lesson_open())
    take(g_playing->session_.controls().control());
}

void WebHost::wish_take_over() {
  early_wish().take_over = true;
  if (g_playing && g_playing->session_.lesson_open()) g_playing->session_.controls().take_over();
}

void WebHost::play(host::Movie movie) {
  session_.open(host::outline_of(movie));
  session_.controls().control() = early_wish();
  session_.play(std::move(movie), recorder_);
  g_playing = this;
}

double WebHost::wall_ms() const { return emscripten_get_now(); }
void WebHost::turn(pc::Machine&, int ms) { trivanta_wait(ms); }
void WebHost::held(const std::string& error) { trivanta_lesson_held(error.c_str()); }

// The session went live (its clock and the recording go on from the lesson's moment): what
// the page sent while the lesson played was the player's, not the program's.
void WebHost::after_take_over() {
  g_playing = nullptr;
  inbox().clear();
  waiter_.pacer().invalidate();
}

void WebHost::queue_pointer(int x, int y) { inbox().push_back({Input::pointer, x, y, {}}); }
void WebHost::queue_touch(double x, double y, double screen_per_pixel) {
  Input in{Input::touch, 0, 0, {}};
  in.x = x;
  in.y = y;
  in.screen_per_pixel = screen_per_pixel;
  inbox().push_back(in);
}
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
      case Input::touch: {
        const host::PicturePoint p = host::snap_tap(m.buttons, in.x, in.y, in.screen_per_pixel);
        m.mouse.pointer_moved(p.x, p.y);
        break;
      }
      case Input::button: {
        auto b = static_cast<pc::MouseButton>(std::clamp(in.a, 0, 2));
        if (in.b)
          waiter_.clicks().press(m.mouse, b, now_us());
        else
          waiter_.clicks().release(m.mouse, b, now_us());
        break;
      }
      case Input::key:
        m.keyboard.push(in.k);
        break;
    }
  }
  return any;
}

void WebHost::service(pc::Machine& m, host::Service what) {
  if (!session_.playing_lesson())
    waiter_.service(m, what);
  else if (!session_.service(m, what))
    after_take_over();
}

void WebHost::delay(pc::Machine& m, int ms) {
  if (!session_.playing_lesson()) {
    waiter_.delay(m, ms);
    return;
  }
  const int rest_ms = session_.delay(m, ms);
  if (session_.playing_lesson()) return;
  // Taken over during the delay: the rest of it on the page's clock.
  after_take_over();
  if (rest_ms > 0) waiter_.delay(m, rest_ms);
}

// The browser's turn: the page's input or the time, whichever comes first.
void WebHost::sleep_until(uint64_t now_us, uint64_t wake_us) {
  trivanta_wait(static_cast<int>((wake_us - now_us + 999) / 1000));
}

// The page plays each change at the machine's moment plus a fixed latency. A lesson's
// changes are given at the page's time its moment is shown; it is quiet when paused, above
// twice the speed, and while a seek runs ahead to the page's moment.
void WebHost::speaker(int freq_hz, uint64_t at_us) {
  if (!session_.playing_lesson()) {
    trivanta_tone(freq_hz, static_cast<double>(at_us) / 1000);
    return;
  }
  if (std::optional<host::LessonPlayback::Heard> h = session_.heard(freq_hz, at_us))
    trivanta_tone(h->freq_hz, h->at_ms);
}

void WebHost::event(const host::Event& event, uint64_t) {
  if (std::holds_alternative<host::events::ListShown>(event) ||
      std::holds_alternative<host::events::NodeIn>(event) ||
      std::holds_alternative<host::events::NodeOut>(event) ||
      std::holds_alternative<host::events::Notice>(event) ||
      std::holds_alternative<host::events::NoticeClosed>(event) ||
      std::holds_alternative<host::events::FigureAt>(event) ||
      std::holds_alternative<host::events::Code>(event))
    trivanta_said(host::told(event).c_str());
}

void WebHost::show_frame(pc::Machine& m) {
  host::FrameRect r = composer_.update(m);
  if (r.empty()) return;
  const std::vector<uint32_t>& frame = composer_.frame();
  rgba_.resize(frame.size());
  for (int y = r.y; y < r.y + r.height; ++y) {
    size_t row = static_cast<size_t>(y) * host::kFrameWidth;
    for (size_t i = row + r.x; i < row + r.x + r.width; ++i) {
      // 0xRRGGBB to the bytes R, G, B, 255 (WebAssembly is little-endian).
      uint32_t rgb = frame[i];
      rgba_[i] = 0xFF000000u | (rgb & 0xFF) << 16 | (rgb & 0xFF00) | (rgb >> 16 & 0xFF);
    }
  }
  trivanta_draw(reinterpret_cast<const uint8_t*>(rgba_.data()), r.x, r.y, r.width, r.height,
                static_cast<double>(recorder_.reads()), static_cast<double>(now_us()) / 1000);
}

}  // namespace web

namespace web {

// The page's console takes what the program writes to its standard output.
void WebHost::console(std::string_view utf8) {
  std::fwrite(utf8.data(), 1, utf8.size(), stdout);
  std::fflush(stdout);
}

}  // namespace web
