/*
 * Keeps the first SIGINT, SIGTERM or SIGHUP in a flag for the program to poll, and unblocks all
 * three, since a signal mask inherited blocked would leave them pending.
 */
#include "gfx/host/stop_signals.h"

#include <csignal>
#include <initializer_list>

namespace host {

namespace {
volatile std::sig_atomic_t g_signal = 0;

void on_stop_signal(int number) {
  if (g_signal == 0) g_signal = number;
}
}  // namespace

void catch_stop_signals() {
  struct sigaction action {};
  action.sa_handler = on_stop_signal;
  sigemptyset(&action.sa_mask);
  sigset_t stop;
  sigemptyset(&stop);
  for (int number : {SIGINT, SIGTERM, SIGHUP}) {
    sigaction(number, &action, nullptr);
    sigaddset(&stop, number);
  }
  sigprocmask(SIG_UNBLOCK, &stop, nullptr);
}

int stop_signal() { return g_signal; }

}  // namespace host
