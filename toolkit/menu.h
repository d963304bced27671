// The toolkit's event pump: one call polls the mouse and the keyboard once over an array
// of widgets (rectangular buttons, round buttons or drop-down lists) and answers:
//   kNada nothing to act on, kSi a key is waiting (not taken), kFuera popup mode and a press
//   beside every widget, or the text of the clicked widget's action.
// Each widget type keeps its own hover state between calls; the clock is shared.
#pragma once

#include <cstdint>

#include "pc/machine.h"
#include "services/conio.h"
#include "services/raton.h"
#include "toolkit/boton.h"
#include "toolkit/respuestas.h"
#include "toolkit/texto.h"

// Remembered values of one form of the loop: the hovered index, the index the leave step
// last saw, and the hit flag.
struct estado_menu {
  int ant = -1;
  int ban4 = -1;
  int ban2 = 0;
  // The widgets the last poll told the machine of, and the table's count of changes then:
  // a widget keeps its place once it is set up, so the same widgets need no telling again.
  const void* dichos = nullptr;
  int dichos_desde = 0, dichos_hasta = -1;
  uint64_t dichos_cambios = 0;
};

// One set for each widget type, kept with the machine's run.
template <class W>
struct estado_menu_de : estado_menu {};
template <class W>
estado_menu& estado_de_menu() {
  return pc::current().state<estado_menu_de<W>>();
}

// The clock button, kept at the time of day; never set up, so it draws nothing.
extern boton hora;
extern char la_hora[20];
// The clock text for an hour and minute, on the 12-hour clock.
void texto_reloj(char (&texto)[20], int hora24, int minuto);
void actualiza_reloj();
// Forgets the minute the clock last showed, as at the program's start (for tests, which run
// one program after another in a process).
void reinicia_reloj();

// Never inlined: in the WebAssembly builds a poll stays a call of its own, which the
// browser's engine optimises, rather than part of a loop that runs for a whole turn.
template <class W>
[[gnu::noinline]] const char* menu(W* boton, int inicio, int fin, int pop, int colorbtn,
                                   int colorletra) {
  (void)colorbtn;
  (void)colorletra;
  estado_menu& st = estado_de_menu<W>();
  static char retorno[50];

  // The widgets this loop looks at are the screen's buttons now.
  pc::ButtonTable& botones = pc::current().buttons;
  if (st.dichos != boton || st.dichos_desde != inicio || st.dichos_hasta != fin ||
      st.dichos_cambios != botones.changes()) {
    for (int k = inicio; k <= fin; ++k) botones.shown(&boton[k], en_pantalla(boton[k].coord));
    st.dichos = boton;
    st.dichos_desde = inicio;
    st.dichos_hasta = fin;
    st.dichos_cambios = botones.changes();
  }
  actualiza_reloj();
  sacar_raton();
  int lbutton, rbutton, x_pos, y_pos;
  GET_MOUSE_BUTTON(&lbutton, &rbutton, &x_pos, &y_pos);

  int ban3 = 0;
  for (int k = inicio; k <= fin; ++k) {
    int ban = k == st.ant ? 1 : 0;
    bool sobre = dentro(boton[k].coord, x_pos, y_pos);
    if (sobre && !ban) {
      borrar_raton();
      boton[k].mousemove();
      if (st.ant >= 0 && st.ant <= fin) boton[st.ant].restore();
      sacar_raton();
      ban3 = 1;
      st.ant = k;
      break;
    }
    if (sobre) ban3 = 1;
  }

  // Leaving takes two polls: one restores the widget, the next only notes it is gone.
  if (!ban3 && st.ban4 != st.ant) {
    borrar_raton();
    if (st.ant >= 0 && st.ant <= fin) boton[st.ant].restore();
    sacar_raton();
    st.ban4 = st.ant;
    st.ant = -1;
  }

  if (kbhit()) return kSi;
  if (!lbutton && !rbutton) return kNada;

  for (int k = inicio; k <= fin; ++k) {
    if (!dentro(boton[k].coord, x_pos, y_pos)) continue;
    st.ban2 = 1;
    borrar_raton();
    boton[k].pulsado(1);
    delay(100);
    boton[k].pulsado(0);
    copia_texto(retorno, boton[k].hacer());
    boton[k].pulsado(2);
    sacar_raton();
    bool decisive =
        retorno[0] == kSi[0] || retorno[0] == kCancelar[0] || retorno[0] == kDetalles[0];
    if (decisive || pop) return retorno;
    borrar_raton();
    for (int j = inicio; j <= fin; ++j) boton[j].actualizar();
    sacar_raton();
    break;
  }

  if (pop && !st.ban2) return kFuera;
  st.ban2 = 0;
  return kNada;
}
