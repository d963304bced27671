// Runs the program on a host's machine: binds the machine, and whatever way the program
// ends (by itself, or stopped by the host) silences the speaker, runs the cleanups the
// program's services registered (the screen-piece files of the run go), ends the
// terminal's last line and logs the exit code.
#pragma once

#include "pc/machine.h"

namespace host {
int run_program(pc::Machine& machine, int (*program)());
}
