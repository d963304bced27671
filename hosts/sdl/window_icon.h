// The window's icon: the program's walking figure, enlarged from its picture file.
#pragma once

#include <SDL.h>

#include <vector>

namespace sdl {

// Sets the icon from the cells of a 32 x 32 picture file (drawn `scale` times larger,
// pixels kept square); fewer cells than a whole picture leave the system's default icon.
void set_window_icon(SDL_Window* window, const std::vector<unsigned char>& cells, int scale);

}  // namespace sdl
