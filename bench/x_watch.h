// What the window measurements under Xvfb share: a rectangle of the X screen read back,
// the time until it changes, XTest's fake pointer, and a figure's median and worst.
#pragma once

#include <X11/Xlib.h>

#include <chrono>
#include <vector>

namespace bench {

using Clock = std::chrono::steady_clock;

struct Area {
  int x, y, width, height;
};

// The pixels of `area` of the root window, as the server gives them.
std::vector<char> grab(Display* d, const Area& area);

// Milliseconds from `sent` until `area` shows something else than `before`; -1 when it has
// not changed within `limit`.
double until_changed(Display* d, const Area& area, const std::vector<char>& before,
                     Clock::time_point sent, std::chrono::milliseconds limit);

// XTest's fake pointer, looked up at run time (it comes with xdotool), so that building
// needs no more; empty when the library is missing.
struct FakePointer {
  int (*button)(Display*, unsigned, int, unsigned long) = nullptr;
  int (*motion)(Display*, int, int, int, unsigned long) = nullptr;
  explicit operator bool() const { return button && motion; }
};
FakePointer fake_pointer();

// "NAME_median_ms M" and "NAME_worst_ms W" lines, nothing for no figures.
void report(const char* name, std::vector<double> ms);

}  // namespace bench
