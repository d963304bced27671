#include "x_screen.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>

std::vector<uint32_t> read_x_screen(const std::string& display, int width, int height) {
  Display* d = XOpenDisplay(display.c_str());
  if (!d) return {};
  std::vector<uint32_t> pixels;
  if (XImage* image = XGetImage(d, DefaultRootWindow(d), 0, 0, width, height, AllPlanes, ZPixmap)) {
    pixels.resize(static_cast<size_t>(width) * height);
    for (int y = 0; y < height; ++y)
      for (int x = 0; x < width; ++x)
        pixels[static_cast<size_t>(y) * width + x] = XGetPixel(image, x, y) & 0xFFFFFF;
    XDestroyImage(image);
  }
  XCloseDisplay(d);
  return pixels;
}

bool x_display_opens(const std::string& display) {
  Display* d = XOpenDisplay(display.c_str());
  if (d) XCloseDisplay(d);
  return d != nullptr;
}
