// The window's icon: the program's walking figure, enlarged from its picture file.
#pragma once

#include <SDL.h>

namespace sdl {

// Sets the icon from the 32 x 32 picture file `path` (drawn `scale` times larger, pixels
// kept square); a missing or short file leaves the system's default icon.
void set_window_icon(SDL_Window* window, const char* path, int scale);

}  // namespace sdl
