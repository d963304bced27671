/*
 * Passes the program's mouse calls to the current machine, which is looked up again on each call,
 * so no mouse state is kept here. The pointer shapes are constant tables of signed words;
 * SET_GRAPHICS_CURSOR turns such a table into unsigned rows and hands it over with its hot spot.
 */
#include "services/raton.h"

#include "pc/machine.h"

namespace {
// A value such as 0x9FFF (40959) is above the int16_t maximum of 32767 and would be refused as
// narrowing in a braced list. The cast keeps the bits, giving -24577.
constexpr int16_t w(unsigned v) { return static_cast<int16_t>(v); }
}  // namespace

// Screen mask rows 0-15, then cursor mask rows 0-15; bit 15 is the leftmost column.
const int16_t flecha[32] = {
    w(0x9FFF), w(0x8FFF), w(0x87FF), w(0x83FF), w(0x81FF), w(0x80FF), w(0x807F), w(0x803F),
    w(0x801F), w(0x800F), w(0x80FF), w(0x887F), w(0x987F), w(0xFC3F), w(0xFC3F), w(0xFE3F),
    w(0x0000), w(0x2000), w(0x3000), w(0x3800), w(0x3C00), w(0x3E00), w(0x3F00), w(0x3F80),
    w(0x3FC0), w(0x3E00), w(0x3600), w(0x2300), w(0x0300), w(0x0180), w(0x0180), w(0x0000),
};

const int16_t cruz[32] = {
    w(0xFC3F), w(0xFC3F), w(0xFC3F), w(0xFC3F), w(0xFC3F), w(0xFC3F), w(0x0000), w(0x0000),
    w(0x0000), w(0x0000), w(0xFC3F), w(0xFC3F), w(0xFC3F), w(0xFC3F), w(0xFC3F), w(0xFC3F),
    w(0x0000), w(0x0180), w(0x0180), w(0x0180), w(0x0180), w(0x0180), w(0x0180), w(0x7FFE),
    w(0x7FFE), w(0x0180), w(0x0180), w(0x0180), w(0x0180), w(0x0180), w(0x0180), w(0x0000),
};

void reset_mouse() { pc::current().mouse_reset(); }
void sacar_raton() { pc::current().mouse.show(); }
void borrar_raton() { pc::current().mouse.hide(); }

void GET_MOUSE_BUTTON(int* lbutton, int* rbutton, int* x, int* y) {
  pc::MouseStatus s = pc::current().mouse_status();
  *lbutton = s.buttons == 1 ? 1 : 0;
  *rbutton = s.buttons == 2 ? 1 : 0;
  // A status of 3 fails both equality tests above, so the two flags are set together here.
  if (s.buttons == 3) *lbutton = *rbutton = 1;
  *x = s.x;
  *y = s.y;
}

void HLIMITE(int x1, int x2) { pc::current().mouse_horizontal_range(x1, x2); }
void VLIMITE(int y1, int y2) { pc::current().mouse_vertical_range(y1, y2); }

void SET_GRAPHICS_CURSOR(const int16_t* cursor_mask, int hotx, int hoty) {
  pc::CursorShape shape{};
  // Reads 32 entries whatever the caller passes; the cast brings back the bit pattern that w()
  // stored as a signed value.
  for (int i = 0; i < 32; ++i) shape[i] = static_cast<uint16_t>(cursor_mask[i]);
  // Compares addresses, not contents, so a copy of flecha with the same bits is not recognised as
  // flecha.
  const char* name = cursor_mask == flecha ? "flecha" : cursor_mask == cruz ? "cruz" : "";
  pc::current().mouse_shape(shape, hotx, hoty, name);
}
