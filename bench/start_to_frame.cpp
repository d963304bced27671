// How soon the window shows its first frame: the program started full screen again and
// again, each run timed from its start to the first changed pixel in the middle of the
// screen, then ended. Prints "start RUN MS" lines, then "start_min_ms", "start_median_ms"
// and "start_max_ms" over the runs after the first (the first may pay for questions a
// later start remembers) and "start_first_ms". usage: start_to_frame RUNS EXE [ARG...]
#include <X11/Xlib.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <thread>
#include <vector>

#include "x_watch.h"

int main(int argc, char** argv) {
  const int runs = argc > 2 ? std::atoi(argv[1]) : 0;
  Display* d = XOpenDisplay(nullptr);
  if (!d || runs < 2) {
    std::fprintf(stderr, "start_to_frame: needs a display, at least 2 runs and a program\n");
    return 1;
  }
  const Screen* s = DefaultScreenOfDisplay(d);
  const bench::Area middle{s->width / 2 - 32, s->height / 2 - 32, 64, 64};
  std::vector<double> later;
  double first = -1;
  for (int run = 0; run < runs; ++run) {
    const std::vector<char> before = bench::grab(d, middle);
    const bench::Clock::time_point started = bench::Clock::now();
    const pid_t child = fork();
    if (child == 0) {
      execv(argv[2], argv + 2);
      _exit(127);
    }
    const double ms =
        bench::until_changed(d, middle, before, started, std::chrono::milliseconds(10000));
    kill(child, SIGKILL);
    waitpid(child, nullptr, 0);
    std::printf("start %d %.1f\n", run, ms);
    if (run == 0)
      first = ms;
    else if (ms >= 0)
      later.push_back(ms);
    // The screen back to the empty root before the next start.
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
  }
  std::sort(later.begin(), later.end());
  std::printf("start_first_ms %.1f\n", first);
  if (!later.empty())
    std::printf("start_min_ms %.1f\nstart_median_ms %.1f\nstart_max_ms %.1f\n", later.front(),
                later[later.size() / 2], later.back());
  return 0;
}
