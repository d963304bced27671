// Whether the window should draw through SDL's renderer: only when that renderer runs on a
// graphics card. An OpenGL drawn by the processor (Mesa's llvmpipe, as under Xvfb or on a
// machine without a graphics driver) costs several times what drawing into the window's
// own surface does.
#pragma once

#include <SDL.h>

namespace sdl {

// Whether `renderer` draws through an OpenGL that runs on the processor.
bool on_software_opengl(SDL_Renderer* renderer);

// Whether a window's renderer would run on a graphics card. Asked of a child process,
// before this one starts SDL: a loaded OpenGL keeps its threads and tens of megabytes for
// the rest of the run, even after its renderer is gone.
bool renderer_on_graphics_card();

}  // namespace sdl
