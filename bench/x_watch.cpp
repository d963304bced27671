/*
 * Times how soon the screen reacts by polling it: a caller grabs an area, sends its input, and
 * until_changed grabs that area again until the bytes differ or the limit passes.
 */
#include "x_watch.h"

#include <X11/Xutil.h>
#include <dlfcn.h>

#include <algorithm>
#include <cstdio>
#include <thread>

namespace bench {

std::vector<char> grab(Display* d, const Area& a) {
  XImage* image =
      XGetImage(d, DefaultRootWindow(d), a.x, a.y, a.width, a.height, AllPlanes, ZPixmap);
  if (!image) return {};
  // The copy takes whole rows, padding included, so two grabs compare meaningfully only for the
  // same area.
  std::vector<char> bytes(image->data, image->data + image->bytes_per_line * image->height);
  XDestroyImage(image);
  return bytes;
}

double until_changed(Display* d, const Area& area, const std::vector<char>& before,
                     Clock::time_point sent, std::chrono::milliseconds limit) {
  while (Clock::now() - sent < limit) {
    if (grab(d, area) != before)
      return std::chrono::duration<double, std::milli>(Clock::now() - sent).count();
    std::this_thread::sleep_for(std::chrono::microseconds(200));  // leaves the server room
  }
  return -1;
}

FakePointer fake_pointer() {
  FakePointer p;
  // The library is left open on purpose of use: the two function pointers point into it.
  if (void* xtst = dlopen("libXtst.so.6", RTLD_NOW)) {
    p.button = reinterpret_cast<decltype(p.button)>(dlsym(xtst, "XTestFakeButtonEvent"));
    p.motion = reinterpret_cast<decltype(p.motion)>(dlsym(xtst, "XTestFakeMotionEvent"));
  }
  return p;
}

void report(const char* name, std::vector<double> ms) {
  std::sort(ms.begin(), ms.end());
  if (ms.empty()) return;
  // With an even count this takes the upper of the middle two: of 4 sorted figures, the third.
  std::printf("%s_median_ms %.1f\n%s_worst_ms %.1f\n", name, ms[ms.size() / 2], name, ms.back());
}

}  // namespace bench
