// How soon the window shows input: pointer moves (the pointer drawn at its new place) and
// zero-length clicks (the drop-down of the list-kind dialog opened), sent through XTest to a
// full-screen window on the display, each timed from the moment it was sent to the first changed
// pixel. Prints "name value" lines: the median and the worst of each, in milliseconds. usage:
// input_latency HOVERS CLICKS     (the window waits in the list-kind dialog)
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <thread>
#include <vector>

#include "host/viewport.h"
#include "x_watch.h"

namespace {

using bench::Area;
using bench::Clock;
using bench::grab;

// The drop-down's two delays of 100 ms between the press and its open list.
constexpr double kListDelaysMs = 200;

// The median and the worst, and how many took longer than 20 ms.
void report_with_late(const char* name, const std::vector<double>& ms) {
  bench::report(name, ms);
  if (ms.empty()) return;
  const auto late = std::count_if(ms.begin(), ms.end(), [](double t) { return t > 20; });
  std::printf("%s_over_20ms %ld\n", name, static_cast<long>(late));
}

}  // namespace

int main(int argc, char** argv) {
  const int hovers = argc > 1 ? std::atoi(argv[1]) : 200,
            clicks = argc > 2 ? std::atoi(argv[2]) : 200;
  Display* d = XOpenDisplay(nullptr);
  const bench::FakePointer fake = bench::fake_pointer();
  if (!d || !fake) {
    std::fprintf(stderr, "input_latency: needs a display and libXtst\n");
    return 1;
  }
  auto button = fake.button;
  auto motion = fake.motion;
  const Screen* s = DefaultScreenOfDisplay(d);
  const host::Viewport view = host::fit_picture(s->width, s->height);
  auto at = [&](int x, int y, int& sx, int& sy) {
    double ox, oy;
    host::from_picture(view, x, y, ox, oy);
    sx = static_cast<int>(ox);
    sy = static_cast<int>(oy);
  };
  auto area = [&](int x1, int y1, int x2, int y2) {
    int ax, ay, bx, by;
    at(x1, y1, ax, ay);
    at(x2, y2, bx, by);
    return Area{ax, ay, bx - ax + 1, by - ay + 1};
  };
  auto move = [&](int x, int y) {
    int sx, sy;
    at(x, y, sx, sy);
    motion(d, -1, sx, sy, 0);
    XFlush(d);
  };

  // Hovers: the pointer between two empty places of the dialog, its new place watched.
  std::vector<double> hover_ms;
  for (int i = 0; i < hovers; ++i) {
    const int x = i % 2 ? 420 : 380, y = 200;
    const Area where = area(x, y, x + 8, y + 12);
    const std::vector<char> before = grab(d, where);
    const Clock::time_point sent = Clock::now();
    move(x, y);
    const double ms = bench::until_changed(d, where, before, sent, std::chrono::milliseconds(1500));
    if (ms >= 0) hover_ms.push_back(ms);
    std::this_thread::sleep_for(std::chrono::milliseconds(40 + i * 7 % 23));
  }

  // Clicks: on the drop-down's arrow, which opens its list after the program's own 200 ms
  // of pressed looks (left out of the figure); a press beside the list, not timed,
  // closes it again.
  std::vector<double> click_ms;
  const Area list = area(124, 180, 190, 230);
  for (int i = 0; i < clicks; ++i) {
    move(214, 166);
    std::this_thread::sleep_for(std::chrono::milliseconds(150 + i * 7 % 23));
    const std::vector<char> before = grab(d, list);
    const Clock::time_point sent = Clock::now();
    button(d, 1, True, 0);
    button(d, 1, False, 0);
    XFlush(d);
    const double ms = bench::until_changed(d, list, before, sent, std::chrono::milliseconds(1500));
    if (ms >= 0) click_ms.push_back(ms - kListDelaysMs);
    std::this_thread::sleep_for(std::chrono::milliseconds(600));
    move(450, 205);
    std::this_thread::sleep_for(std::chrono::milliseconds(150));
    button(d, 1, True, 0);
    button(d, 1, False, 0);
    XFlush(d);
    std::this_thread::sleep_for(std::chrono::milliseconds(1200));
  }
  report_with_late("hover", hover_ms);
  report_with_late("click", click_ms);
  std::printf("hover_missed %d\nclick_missed %d\n", hovers - static_cast<int>(hover_ms.size()),
              clicks - static_cast<int>(click_ms.size()));
  return 0;
}
