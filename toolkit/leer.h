// A one-line text input field: upper-case letters, digits, Ñ, blank and , - . with a
// blinking cursor and beeps; a password mode shows X. End codes in *val: -1 after Enter,
// the down arrow or a full field, 1 after the up arrow; Esc answers "#escape" and leaves
// *val alone. The answer stays readable until the next call.
#pragma once

void cuadro_lectura(int x, int y, int x_fin, int y_fin);
const char* leer(int x, int y, int limite, int pass, int* val, const char* texto);
