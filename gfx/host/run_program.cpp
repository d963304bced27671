/*
 * Takes the exit code from the program's return or from a thrown Stop, then runs one cleanup for
 * both, unbinding last.
 */
#include "gfx/host/run_program.h"

#include <string>

namespace host {

int run_program(pc::Machine& machine, int (*program)()) {
  pc::bind(&machine);
  int code;
  try {
    code = program();
  } catch (const Stop& stop) {
    code = stop.exit_code;
  }
  machine.nosound();
  machine.end_run();
  machine.host().event("exit " + std::to_string(code));
  pc::bind(nullptr);
  return code;
}

}  // namespace host
