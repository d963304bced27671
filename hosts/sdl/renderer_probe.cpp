/*
 * Finds out whether SDL would choose a renderer on a graphics card by trying it in a forked child,
 * which reports one byte through a pipe. start() returns without waiting; answer() blocks for the
 * byte, reaps the child and resets both members, so a second call returns false.
 */
#include "hosts/sdl/renderer_probe.h"

#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <string>

namespace sdl {

bool on_software_opengl(SDL_Renderer* renderer) {
  SDL_RendererInfo info;
  if (SDL_GetRendererInfo(renderer, &info) != 0) return false;
  std::string name = info.name ? info.name : "";
  // The prefix also covers "opengles" and "opengles2". False for any other renderer means only
  // that it is not OpenGL, not that it uses a graphics card.
  if (name.rfind("opengl", 0) != 0) return false;
  using GetString = const unsigned char* (*)(unsigned);
  auto get_string = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
  const unsigned kGlRenderer = 0x1F01;
  const unsigned char* text = get_string ? get_string(kGlRenderer) : nullptr;
  std::string gl = text ? reinterpret_cast<const char*>(text) : "";
  for (const char* soft : {"llvmpipe", "softpipe", "Software Rasterizer", "swrast"})
    if (gl.find(soft) != std::string::npos) return true;
  return false;
}

namespace {

// In the child: a hidden window and the renderer SDL would choose for it.
bool probe() {
  if (SDL_Init(SDL_INIT_VIDEO) != 0) return false;
  SDL_Window* window = SDL_CreateWindow("", 0, 0, 1, 1, SDL_WINDOW_HIDDEN);
  SDL_Renderer* renderer = window ? SDL_CreateRenderer(window, -1, 0) : nullptr;
  if (!renderer) return false;
  SDL_RendererInfo info;
  if (SDL_GetRendererInfo(renderer, &info) != 0 || (info.flags & SDL_RENDERER_SOFTWARE))
    return false;
  return !on_software_opengl(renderer);
}

}  // namespace

void RendererProbe::start() {
  int answer_pipe[2];
  if (pipe(answer_pipe) != 0) return;
  const pid_t child = fork();
  if (child < 0) {
    close(answer_pipe[0]);
    close(answer_pipe[1]);
    return;
  }
  if (child == 0) {
    close(answer_pipe[0]);
    const char answer = probe() ? 'y' : 'n';
    if (write(answer_pipe[1], &answer, 1) != 1) _exit(1);
    _exit(0);  // nothing of the parent's is flushed or torn down twice
  }
  // While the parent held this end open, a child that died without writing would never give end of
  // file, and answer() would wait forever.
  close(answer_pipe[1]);
  pipe_ = answer_pipe[0];
  child_ = child;
}

bool RendererProbe::answer() {
  if (child_ < 0) return false;
  char answer = 'n';
  ssize_t got;
  while ((got = read(pipe_, &answer, 1)) < 0 && errno == EINTR) {
  }
  close(pipe_);
  while (waitpid(child_, nullptr, 0) < 0 && errno == EINTR) {
  }
  pipe_ = child_ = -1;
  return got == 1 && answer == 'y';
}

// An unasked child is waited for here, so it does not remain as a zombie.
RendererProbe::~RendererProbe() { answer(); }

}  // namespace sdl
