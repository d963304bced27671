/*
 * Forks the programs under test in the current directory, waits for them against deadlines, and
 * runs a window on a private X server. start() sends a child's output to stdout.txt and
 * stderr.txt, and Xvfb learns its display number by reading the first of these. That reading ends
 * before the constructor returns, so a program started afterwards may truncate the same file.
 * FullScreenWindow passes the server's display on through the environment. A pid from start()
 * stays a zombie until wait_exit() or wait_exit_within() reaps it.
 */
#include "processes.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <thread>

#include "x_screen.h"

namespace fs = std::filesystem;

std::vector<std::string> partial_files() {
  std::vector<std::string> names;
  for (const auto& e : fs::directory_iterator("."))
    if (e.path().filename().string().find(".part-") != std::string::npos)
      names.push_back(e.path().filename());
  return names;
}

pid_t start(const std::vector<std::string>& argv, const std::vector<std::string>& env) {
  pid_t pid = fork();
  if (pid == 0) {
    if (!freopen("stdout.txt", "w", stdout) || !freopen("stderr.txt", "w", stderr)) _exit(126);
    for (const std::string& e : env) {
      // A bare name is unset. putenv keeps the pointer it is given, which is enough here because
      // `env` outlives the loop and execv hands the new program its own copy.
      if (e.find('=') == std::string::npos)
        unsetenv(e.c_str());
      else
        putenv(const_cast<char*>(e.c_str()));
    }
    std::vector<char*> args;
    for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    // execv needs a null pointer to end the array. It doesn't search PATH either, so argv[0] must
    // be a path.
    args.push_back(nullptr);
    execv(args[0], args.data());
    // _exit leaves the parent's atexit handlers and copied stdio buffers alone. 127 means the
    // program could not be run, 126 that its output could not be redirected.
    _exit(127);
  }
  return pid;
}

int wait_exit(pid_t pid) {
  int status = 0;
  waitpid(pid, &status, 0);
  // Exit codes stop at 255, so the two ranges cannot meet: a SIGTERM death gives 1015.
  return WIFEXITED(status) ? WEXITSTATUS(status) : 1000 + WTERMSIG(status);
}

bool wait_for_file(const std::string& name, int seconds) {
  auto until = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
  while (std::chrono::steady_clock::now() < until) {
    if (fs::exists(name)) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  return false;
}

bool wait_until_caught_and_asleep(pid_t pid) {
  const std::string proc = "/proc/" + std::to_string(pid);
  auto until = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  while (std::chrono::steady_clock::now() < until) {
    // Read afresh each round, so both conditions come from the same look at the process.
    std::istringstream status(slurp(proc + "/status"));
    bool caught = false, asleep = false;
    for (std::string line; std::getline(status, line);) {
      // SigCgt is a hexadecimal mask with signal n at bit n - 1. SIGTERM is 15, so a mask of 4000
      // shifted right by 14 leaves 1.
      if (line.starts_with("SigCgt:"))
        caught = std::stoull(line.substr(7), nullptr, 16) >> (SIGTERM - 1) & 1;
      // The search starts at 6, past "State:", or the label's own S would count as sleeping.
      if (line.starts_with("State:")) asleep = line.find('S', 6) != std::string::npos;
    }
    if (caught && asleep) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  return false;
}

int wait_exit_within(pid_t pid, int seconds) {
  auto until = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
  int status = 0;
  // With WNOHANG, 0 means the child still runs; any other result ends the loop with `status`
  // settled.
  while (waitpid(pid, &status, WNOHANG) == 0) {
    if (std::chrono::steady_clock::now() > until) {
      kill(pid, SIGKILL);
      // The killed child still has to be reaped.
      waitpid(pid, &status, 0);
      return -1;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  return WIFEXITED(status) ? WEXITSTATUS(status) : 1000 + WTERMSIG(status);
}

bool have_xvfb_and_xdotool() {
  return std::system("command -v Xvfb >/dev/null && command -v xdotool >/dev/null") == 0;
}

bool wait_for_event(const std::string& log, const std::string& event, int seconds) {
  auto until = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
  // The log is read before the deadline is checked, so `seconds` of 0 still gives one look.
  for (;;) {
    std::istringstream in(slurp(log));
    for (std::string line; std::getline(in, line);)
      if (line.size() >= event.size() &&
          line.compare(line.size() - event.size(), event.size(), event) == 0)
        return true;
    if (std::chrono::steady_clock::now() >= until) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
}

std::vector<std::string> events_of(const std::string& log) {
  std::vector<std::string> events;
  std::istringstream in(log);
  long ms;
  // Takes the log's text, not its file name. Only the number is consumed, so the space after it
  // stays: "120 open" yields " open". The first line without a leading number ends the list.
  for (std::string what; in >> ms && std::getline(in, what);) events.push_back(what);
  return events;
}

Xvfb::Xvfb(int width, int height) {
  // A number left by an earlier server must not be taken for this one's.
  fs::remove("stdout.txt");
  pid_ = start({"/usr/bin/env", "Xvfb", "-displayfd", "1", "-screen", "0",
                std::to_string(width) + "x" + std::to_string(height) + "x24", "-nolisten", "tcp",
                // no reset when the last client leaves: a window may be connecting then
                "-noreset"});
  auto until = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  std::string display;
  while (display.empty() && std::chrono::steady_clock::now() < until) {
    const std::string said = slurp("stdout.txt");
    // The newline shows that the number is complete; "99\n" becomes ":99".
    if (!said.empty() && said.back() == '\n') {
      // Pushed and appended: GCC 12 warns wrongly of ":" + ... and of assigning ":" here.
      display.push_back(':');
      display.append(said, 0, said.size() - 1);
    } else {
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
  }
  // Named only once a client gets through: on a loaded machine a window started at once
  // could otherwise find no server yet.
  while (!display.empty() && std::chrono::steady_clock::now() < until) {
    if (x_display_opens(display)) {
      display_ = display;
      return;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
}
Xvfb::~Xvfb() {
  kill(pid_, SIGTERM);
  wait_exit(pid_);
}

// xvfb_ is declared before display_, so the server is up before its name is copied. It is also
// destroyed after the destructor's body, so the program stops before its server does.
FullScreenWindow::FullScreenWindow(const std::string& log, const std::vector<std::string>& options,
                                   int screen_width, int screen_height,
                                   const std::vector<std::string>& env)
    : xvfb_(screen_width, screen_height), display_(xvfb_.display()) {
  if (display_.empty()) return;
  // TRIVANTA_WINDOW_EXE runs these tests against another host that takes the same options.
  const char* other = std::getenv("TRIVANTA_WINDOW_EXE");
  std::vector<std::string> argv{other && *other ? other : WINDOW_EXE, "--fullscreen"};
  argv.insert(argv.end(), options.begin(), options.end());
  std::vector<std::string> app_env{"DISPLAY=" + display_,       "SDL_VIDEODRIVER",
                                   "WAYLAND_DISPLAY",           "SDL_AUDIODRIVER=dummy",
                                   "TRIVANTA_EVENT_LOG=" + log, kLeakRules};
  // Added last, so a test's own variables override these defaults, as start() applies them in
  // order.
  app_env.insert(app_env.end(), env.begin(), env.end());
  app_ = start(argv, app_env);
}
FullScreenWindow::~FullScreenWindow() {
  if (app_ > 0) stop();
}

int FullScreenWindow::xdotool(const std::string& commands) const {
  return std::system(("DISPLAY=" + display_ + " xdotool " + commands).c_str());
}

void FullScreenWindow::click(double screen_x, double screen_y, const char* pause) const {
  EXPECT_EQ(xdotool("mousemove " + std::to_string(static_cast<int>(screen_x)) + " " +
                    std::to_string(static_cast<int>(screen_y)) +
                    " sleep 0.2 mousedown 1 sleep 0.1 mouseup 1 sleep " + pause),
            0);
}

void FullScreenWindow::click_picture(const host::Viewport& picture, int x, int y,
                                     const char* pause) const {
  double ox, oy;
  host::from_picture(picture, x, y, ox, oy);
  click(ox, oy, pause);
}

int FullScreenWindow::stop(int signal) {
  kill(app_, signal);
  const int code = wait_exit(app_);
  // Keeps the destructor from signalling a pid already reaped, which the system may have given to
  // another process.
  app_ = -1;
  return code;
}
