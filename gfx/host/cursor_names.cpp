/*
 * Gives the machine the names of two pointer bitmaps, after copying the 32 signed words of each
 * into an unsigned CursorShape.
 */
#include "gfx/host/cursor_names.h"

#include "gfx/raton.h"

namespace host {

namespace {
pc::CursorShape shape_of(const int16_t* words) {
  pc::CursorShape s{};
  for (int i = 0; i < 32; ++i) s[i] = static_cast<uint16_t>(words[i]);
  return s;
}
}  // namespace

void name_program_cursors(pc::Machine& machine) {
  machine.name_cursor_shape(shape_of(flecha), "flecha");
  machine.name_cursor_shape(shape_of(cruz), "cruz");
}

}  // namespace host
