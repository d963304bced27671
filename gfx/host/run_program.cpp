#include "gfx/host/run_program.h"

#include <string>

#include "gfx/host/cursor_names.h"
#include "gfx/pedazos.h"

namespace host {

int run_program(pc::Machine& machine, int (*program)()) {
  name_program_cursors(machine);
  pc::bind(&machine);
  int code;
  try {
    code = program();
  } catch (const Stop& stop) {
    code = stop.exit_code;
  }
  machine.nosound();
  discard_all_pieces();
  machine.host().event("exit " + std::to_string(code));
  pc::bind(nullptr);
  return code;
}

}  // namespace host
