/*
 * Copies the root window of an X display into a vector, over a connection opened and closed within
 * the call.
 */
#include "screen_grab.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>

std::vector<uint32_t> grab_screen(const std::string& display) {
  std::vector<uint32_t> pixels;
  Display* x = XOpenDisplay(display.c_str());
  if (!x) return pixels;
  const Window root = DefaultRootWindow(x);
  XWindowAttributes attributes;
  XGetWindowAttributes(x, root, &attributes);
  // XGetImage returns null on failure, and the result then stays empty.
  if (XImage* image =
          XGetImage(x, root, 0, 0, attributes.width, attributes.height, AllPlanes, ZPixmap)) {
    pixels.reserve(static_cast<size_t>(attributes.width) * attributes.height);
    // XGetPixel hides the image's byte order and padding; the mask keeps the low 24 bits.
    for (int y = 0; y < attributes.height; ++y)
      for (int xx = 0; xx < attributes.width; ++xx)
        pixels.push_back(static_cast<uint32_t>(XGetPixel(image, xx, y) & 0xFFFFFF));
    XDestroyImage(image);
  }
  XCloseDisplay(x);
  return pixels;
}
