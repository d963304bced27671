// Runs the program on a host's machine: names its pointer shapes for the log, binds the
// machine, and whatever way the program ends (by itself, or stopped by the host) silences
// the speaker, deletes the screen-piece files of the run and logs the exit code.
#pragma once

#include "gfx/pc/machine.h"

namespace host {
int run_program(pc::Machine& machine, int (*program)());
}
