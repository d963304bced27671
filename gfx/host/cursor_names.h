// Gives the program's two pointer shapes their names in a host's event log.
#pragma once

#include "gfx/pc/machine.h"

namespace host {
void name_program_cursors(pc::Machine& machine);
}
