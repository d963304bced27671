// The program's own globals, which a fresh pc::Machine leaves as the run before it left
// them (tests/README.md lists them and says why each is kept).
#pragma once

// Starts them as a freshly started program has them: no list kind or linking chosen, the
// three lists empty and unlinked (their nodes freed, drawn away on the bound machine), the
// popup count and the clock's last minute back at their start, no node allocation set to
// fail. For tests that run one program after another in a process.
void start_program_afresh();
