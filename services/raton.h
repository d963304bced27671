// The program's seven mouse operations over the interrupt-33h driver, and its two
// pointer shapes: the arrow `flecha` and the cross `cruz`.
#pragma once

#include <cstdint>

extern const int16_t flecha[32];
extern const int16_t cruz[32];

void reset_mouse();
void sacar_raton();   // show the pointer
void borrar_raton();  // hide the pointer
// Left and right flags from the status word as a whole (1 left, 2 right, 3 both), position.
void GET_MOUSE_BUTTON(int* lbutton, int* rbutton, int* x, int* y);
void HLIMITE(int x1, int x2);
void VLIMITE(int y1, int y2);
void SET_GRAPHICS_CURSOR(const int16_t* cursor_mask, int hotx, int hoty);
