// Whether a window manager looks after the window. Without one (a bare X server, as kiosk
// set-ups run) nobody grants the full-screen state a window asks for, so the host covers
// the display with the window itself.
#pragma once

#include <SDL.h>

namespace sdl {

bool has_window_manager(SDL_Window* window);

}  // namespace sdl
