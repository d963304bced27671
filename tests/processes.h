// Programs run as processes by the tests: the host executables in a scratch directory with
// their pictures, their exit codes and logs, and the window on an X server of its own.
#pragma once

#include <sys/types.h>

#include <filesystem>
#include <string>
#include <vector>

#include "host/viewport.h"
#include "test_machine.h"

// A scratch directory holding the program's pictures, for one process run.
class RunDir : public ScratchDir {
 public:
  RunDir() {
    for (const auto& e : std::filesystem::directory_iterator(RUN_DIR)) {
      std::string ext = e.path().extension();
      if (ext == ".icc" || ext == ".fcc") std::filesystem::copy_file(e.path(), e.path().filename());
    }
  }
  std::vector<std::string> pieces_left() const {
    std::vector<std::string> left;
    for (const auto& e : std::filesystem::directory_iterator(path()))
      if (e.path().extension() == ".tmp") left.push_back(e.path().filename());
    return left;
  }
};

// The names in the current folder of the files being written under a temporary name.
std::vector<std::string> partial_files();

// Starts `argv` in the current directory with stdout and stderr to files; returns its pid.
// `env` entries NAME=VALUE are set, a bare NAME is unset.
pid_t start(const std::vector<std::string>& argv, const std::vector<std::string>& env = {});
// Its exit code, or 1000 plus the signal that killed it.
int wait_exit(pid_t pid);
// Whether file `name` exists within `seconds`.
bool wait_for_file(const std::string& name, int seconds);
// Whether `pid` has caught SIGTERM (its handlers are in place) and sleeps, within 20 s.
bool wait_until_caught_and_asleep(pid_t pid);
// The exit code of `pid` within `seconds`, or -1 (then it is killed).
int wait_exit_within(pid_t pid, int seconds);

// Built with the sanitizers, the window host would report what the system's libraries
// (SDL's video and audio back ends, loaded and unloaded at run time) leave allocated at
// exit; the program's own leaks are looked for in the harness, which runs the same code.
inline const std::string kLeakRules = "ASAN_OPTIONS=detect_leaks=0";

bool have_xvfb_and_xdotool();

// An X server of its own for a test (`width` x `height`), on a display it finds free
// itself, so that tests side by side never share one; ready for clients once made.
class Xvfb {
 public:
  Xvfb(int width = 1024, int height = 768);
  ~Xvfb();
  Xvfb(const Xvfb&) = delete;
  Xvfb& operator=(const Xvfb&) = delete;
  const std::string& display() const { return display_; }  // "" when it did not start

 private:
  pid_t pid_ = -1;
  std::string display_;
};

// The window program full screen on an Xvfb of its own (1366 x 768 unless given), with more
// `options` and its event log in `log`; clicks at screen positions go through xdotool.
class FullScreenWindow {
 public:
  // `env` as start() takes it: more variables set (NAME=VALUE) or taken away (NAME).
  FullScreenWindow(const std::string& log, const std::vector<std::string>& options,
                   int screen_width = 1366, int screen_height = 768,
                   const std::vector<std::string>& env = {});
  ~FullScreenWindow();
  FullScreenWindow(const FullScreenWindow&) = delete;
  FullScreenWindow& operator=(const FullScreenWindow&) = delete;

  bool started() const { return app_ > 0; }
  const std::string& display() const { return display_; }
  // xdotool's COMMANDS on this display; its exit code.
  int xdotool(const std::string& commands) const;
  // A click as a hand makes it, the button held 100 ms (a zero-length click can still be
  // missed by a dialog that polls two groups of widgets in turn).
  void click(double screen_x, double screen_y, const char* pause = "0.3") const;
  // A click on picture pixel (x, y) of a picture shown at `picture`.
  void click_picture(const host::Viewport& picture, int x, int y, const char* pause = "0.3") const;
  // Stops the program with `signal` (SIGTERM: as a person would); its exit code.
  int stop(int signal = 15);

 private:
  Xvfb xvfb_;
  pid_t app_ = -1;
  std::string display_;
};

// Whether `log` holds a line ending with `event` now (0) or within `seconds`.
bool wait_for_event(const std::string& log, const std::string& event, int seconds);
// The events of an event log without their times.
std::vector<std::string> events_of(const std::string& log);
