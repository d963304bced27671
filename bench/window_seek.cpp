// How soon the window's lesson player shows the moment a seek asks for: clicks on the
// player's timeline sent through XTest to a full-screen window playing a lesson (paused),
// each timed from the click to the first changed pixel of the list area. Seeks back play a
// fresh program from the lesson's start up to the moment; seeks forward let the one shown
// run on. Prints "seek FROM_MS TO_MS WALL_MS back|forward" lines, then the median and the
// worst of each kind. usage: window_seek LESSON_END_MS ROUNDS
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <thread>
#include <vector>

#include "host/key_strip.h"
#include "host/player_bar.h"
#include "host/viewport.h"
#include "x_watch.h"

namespace {

using bench::Area;
using bench::Clock;
using bench::grab;

}  // namespace

int main(int argc, char** argv) {
  const double end_ms = argc > 1 ? std::atof(argv[1]) : 0;
  const int rounds = argc > 2 ? std::atoi(argv[2]) : 5;
  Display* d = XOpenDisplay(nullptr);
  const bench::FakePointer fake = bench::fake_pointer();
  if (!d || !fake || end_ms <= 0) {
    std::fprintf(stderr, "window_seek: needs a display, libXtst and the lesson's end\n");
    return 1;
  }
  auto button = fake.button;
  auto motion = fake.motion;
  const Screen* s = DefaultScreenOfDisplay(d);
  const host::PlayerBar bar =
      host::lay_out_player_bar(s->width, s->height, static_cast<uint64_t>(end_ms));
  const host::Viewport view = host::lay_out(s->width, bar.y, false).picture;
  const host::PlayerControl& timeline = *bar.find(host::PlayerAction::timeline);
  // The list area, rows 96 to 350 of the picture, where the nodes are.
  double top, bottom, left, right;
  host::from_picture(view, 0, 96, left, top);
  host::from_picture(view, 639, 350, right, bottom);
  const Area list{static_cast<int>(left), static_cast<int>(top), static_cast<int>(right - left) + 1,
                  static_cast<int>(bottom - top) + 1};
  auto click = [&](int x, int y) {
    motion(d, -1, x, y, 0);
    button(d, 1, True, 0);
    button(d, 1, False, 0);
    XFlush(d);
  };
  const int middle = timeline.y + timeline.height / 2;
  const auto play_pause = *bar.find(host::PlayerAction::play_pause);
  click(play_pause.x + play_pause.width / 2, play_pause.y + play_pause.height / 2);  // pause
  std::this_thread::sleep_for(std::chrono::milliseconds(500));
  double at = end_ms;
  click(host::timeline_x(timeline, at, end_ms), middle);
  std::this_thread::sleep_for(std::chrono::milliseconds(1500));

  std::vector<double> back, forward;
  int missed = 0;
  for (int r = 0; r < rounds; ++r) {
    for (double part : {0.85, 0.3, 0.55}) {
      const int x = host::timeline_x(timeline, part * end_ms, end_ms);
      const double to = host::timeline_moment(timeline, x, end_ms);
      const std::vector<char> before = grab(d, list);
      const Clock::time_point sent = Clock::now();
      click(x, middle);
      const double ms =
          bench::until_changed(d, list, before, sent, std::chrono::milliseconds(3000));
      const bool is_back = to < at;
      std::printf("seek %.0f %.0f %.1f %s\n", at, to, ms, is_back ? "back" : "forward");
      if (ms < 0)
        ++missed;
      else
        (is_back ? back : forward).push_back(ms);
      at = to;
      std::this_thread::sleep_for(std::chrono::milliseconds(700));
    }
  }
  bench::report("seek_back", back);
  bench::report("seek_forward", forward);
  std::printf("seek_missed %d\n", missed);
  return 0;
}
