/*
 * Turns a return or a thrown Stop into one exit code, unbinding the machine only after cleanup and
 * reporting.
 */
#include "host/run_program.h"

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
  machine.end_terminal_line();
  machine.report(events::Exit{code});
  pc::bind(nullptr);
  return code;
}

}  // namespace host
