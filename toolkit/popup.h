// The popup menu: a framed column of up to ten buttons to the right of a point.
#pragma once

#include "toolkit/boton.h"

class cfuncion {
 public:
  void inicializar(manejador_click f) { funciones = f; }
  int bandera = 0;
  manejador_click funciones = nullptr;
};

constexpr int kPopupMaxEntries = 10;

// Answers "i" for a click beside the entries, "s" for a waiting key (not taken), or the
// clicked entry's handler text when it does not begin with 'n'. The answer stays readable
// until the next popup menu. `num` beyond 0..10 is brought into that range.
const char* popupmenu(coordenada& coord, int num, const char* const nombres[],
                      const char* const iconos[], cfuncion funciones[], int color, int colorbtn,
                      int colorletra);

// Save files are numbered by this counter: 1menu.tmp for the first menu of a run.
extern int conta;
