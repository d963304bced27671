#include "host/stop_signals.h"

#include <poll.h>

#include <cerrno>
#include <csignal>
#include <initializer_list>

namespace host {

namespace {
volatile std::sig_atomic_t g_signal = 0;

constexpr int kStopSignals[] = {SIGINT, SIGTERM, SIGHUP};

void on_stop_signal(int number) {
  if (g_signal == 0) g_signal = number;
}
}  // namespace

void catch_stop_signals() {
  struct sigaction action = {};
  action.sa_handler = on_stop_signal;
  sigemptyset(&action.sa_mask);
  // Unblocked too: a program started with them blocked (as some launchers do) still hears
  // them, and one that was waiting is handled at once.
  sigset_t stop;
  sigemptyset(&stop);
  for (int number : kStopSignals) {
    sigaction(number, &action, nullptr);
    sigaddset(&stop, number);
  }
  sigprocmask(SIG_UNBLOCK, &stop, nullptr);
}

int stop_signal() { return g_signal; }

bool wait_readable(int fd) {
#ifdef __EMSCRIPTEN__
  (void)fd;  // no signals there, and reads do not block
#else
  // The stop signals are held back while the flag is looked at and let in only inside
  // ppoll, so that one coming between the look and the wait still ends the wait.
  sigset_t stops, previous;
  sigemptyset(&stops);
  for (int number : kStopSignals) sigaddset(&stops, number);
  sigprocmask(SIG_BLOCK, &stops, &previous);
  sigset_t during = previous;
  for (int number : kStopSignals) sigdelset(&during, number);
  while (g_signal == 0) {
    pollfd p{fd, POLLIN, 0};
    if (ppoll(&p, 1, nullptr, &during) >= 0 || errno != EINTR) break;
  }
  sigprocmask(SIG_SETMASK, &previous, nullptr);
#endif
  return g_signal == 0;
}

}  // namespace host
