// Whether the window should draw through SDL's renderer: only when that renderer runs on a
// graphics card. An OpenGL drawn by the processor (Mesa's llvmpipe, as under Xvfb or on a
// machine without a graphics driver) costs several times what drawing into the window's
// own surface does.
#pragma once

#include <SDL.h>
#include <sys/types.h>

namespace sdl {

// Whether `renderer` draws through an OpenGL that runs on the processor.
bool on_software_opengl(SDL_Renderer* renderer);

// Whether a window's renderer would run on a graphics card. Asked of a child process,
// started before this one starts SDL: a loaded OpenGL keeps its threads and tens of
// megabytes for the rest of the run, even after its renderer is gone. The child works while
// this process opens its window; the answer waits for it.
class RendererProbe {
 public:
  RendererProbe() = default;
  RendererProbe(const RendererProbe&) = delete;
  RendererProbe& operator=(const RendererProbe&) = delete;
  ~RendererProbe();  // waits for a child not yet asked
  void start();
  // The child's answer; false when it could not start or gave none.
  bool answer();

 private:
  int pipe_ = -1;
  pid_t child_ = -1;
};

}  // namespace sdl
