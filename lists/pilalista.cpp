#include "lists/pilalista.h"

#include <cstring>

void PILALISTA::actualizar() {
  limpia_area_lista();
  if (!cabezera) return;
  dibuja_cadena(cabezera);
}

bool PILALISTA::insertar(const char* x) {
  int nx = xx, ny = yy, nb = bandera;
  if (!cabezera) {
    nx = 80;
    ny = 96;
    nb = 0;
  } else {
    // The row changes look at the x of the node made last; the step starts from the
    // newest node's own place.
    if (nx > 500 && nb == 0) {
      ny += 50;
      nb = 1;
    }
    if (nx < 90 && nb != 0) {
      ny += 50;
      nb = 0;
    }
    if (ny > 375) ny = 96;
    NODO* newest = cabezera->ant;
    nx = nb == 0 ? newest->posx + 80 : newest->posx - 80;
  }
  NODO* n = crea_nodo(x, nx, ny, 1);
  if (!n) return false;
  xx = static_cast<int16_t>(nx);
  yy = static_cast<int16_t>(ny);
  bandera = static_cast<int16_t>(nb);
  if (!cabezera) {
    cabezera = n;
    n->sig = n;
    n->ant = n;
  } else {
    NODO* newest = cabezera->ant;
    newest->sig = n;
    n->sig = cabezera;
    n->ant = newest;
    cabezera->ant = n;
  }
  actualizar();
  return true;
}

const char* PILALISTA::sacar(int pila) {
  static char resultado[2];
  if (!cabezera) {
    mensaje_no_existe();
    return "\n";
  }
  NODO* t = pila ? cabezera->ant : cabezera;
  std::memcpy(resultado, t->info, sizeof resultado);
  if (t->sig == t) {
    delete t;
    cabezera = nullptr;
  } else {
    t->ant->sig = t->sig;
    t->sig->ant = t->ant;
    if (t == cabezera) cabezera = t->sig;
    delete t;
  }
  actualizar();
  return resultado;
}

void PILALISTA::liberar() {
  libera_cadena(cabezera);
}
