/*
 * Keeps the clock button's caption at the time of day, rewriting it only when the minute differs
 * from the last one shown.
 */
#include <cstdio>

#include "services/conio.h"
#include "toolkit/menu.h"

boton hora;
char la_hora[20] = {};

namespace {
struct time t;
// The minute last written to the caption, not a count of seconds.
int sec = 0;
}  // namespace

// 0:07 is "  12:07 AM", 12:30 is "  12:30 PM", 13:05 is "   1:05 PM".
void texto_reloj(char (&texto)[20], int hora24, int minuto) {
  int doce = hora24 % 12 == 0 ? 12 : hora24 % 12;
  std::snprintf(texto, sizeof texto, "  %2d:%02d %s", doce, minuto, hora24 >= 12 ? "PM" : "AM");
}

void actualiza_reloj() {
  gettime(&t);
  if (t.ti_min != sec) {
    texto_reloj(la_hora, t.ti_hour, t.ti_min);
    hora.caption(la_hora);
    sec = t.ti_min;
  }
}

void reinicia_reloj() {
  t = {};
  sec = 0;
  la_hora[0] = '\0';
}
