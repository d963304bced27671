// The program's own globals, which a fresh pc::Machine leaves as the run before it left
// them (tests/README.md lists them and says why each is kept), started afresh for another
// run of the program in the same process.
#pragma once

#include <span>

#include "app/tipos_lista.h"

// Starts them as a freshly started program has them: no list kind or linking chosen, the
// lists empty and unlinked (their nodes freed, drawn away on the bound machine), the
// popup count and the clock's last minute back at their start, no node allocation set to
// fail. For the window's lesson player, which plays the program again from its start when
// the person seeks back, and for tests that run one program after another. Each kind of
// `clases` starts its own list afresh (its entry's `reinicia`).
void start_program_afresh(std::span<const ClaseDeLista> clases = kClasesDeLista);
