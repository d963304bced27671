// SIGINT, SIGTERM and SIGHUP (Ctrl+C, a kill, the terminal closed) end the program
// cleanly: the handler only notes the signal, and the host, at its next service call,
// stops the program through host::Stop so that it cleans up like any other way out.
#pragma once

namespace host {

// Installs the handlers, and lets the signals through when the program was started with
// them blocked (a signal that came before is then delivered at once). Called first thing
// in main, before any library or file of the run exists.
void catch_stop_signals();
// The number of the first stop signal that arrived, or 0.
int stop_signal();
// Waits until `fd` has something to read (or its end, or an error) and gives true, or
// until a stop signal comes and gives false, also when the signal came just before the
// wait began: a read that blocks for ever (a pipe whose writer stays open) stays stoppable.
bool wait_readable(int fd);

}  // namespace host
