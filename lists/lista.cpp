#include "lists/lista.h"

#include <cstring>

#include "services/conio.h"
#include "services/icons.h"

namespace {
constexpr int kWalkPauseMs = 700;
}

NODO* predecesor_ordenado(NODO* cabezera, unsigned char c) {
  if (!cabezera || c <= static_cast<unsigned char>(cabezera->info[0])) return nullptr;
  NODO* p = cabezera;
  for (NODO* q = cabezera->sig; q && q != cabezera; q = q->sig) {
    if (c < static_cast<unsigned char>(q->info[0])) break;
    p = q;
  }
  return p;
}

void LISTA::actualizar() {
  limpia_area_lista();
  if (!cabezera) return;
  dibuja_cadena(cabezera);
  despliega_icono(focus->posx, focus->posy - 32, "poke9-3.icc");
}

bool LISTA::insertar(const char* x, int xx, int yy) {
  NODO* n = crea_nodo(x, xx, yy, 0);
  if (!n) return false;
  focus = n;
  NODO* p = predecesor_ordenado(cabezera, static_cast<unsigned char>(n->info[0]));
  if (!p) {
    if (!circular) {
      n->sig = cabezera;
    } else if (!cabezera) {
      n->sig = n;
    } else {
      n->sig = cabezera;
      NODO* last = cabezera;
      while (last->sig && last->sig != cabezera) last = last->sig;
      last->sig = n;
    }
    cabezera = n;
  } else {
    n->sig = p->sig;
    p->sig = n;
  }
  actualizar();
  return true;
}

const char* LISTA::sacar(const char* elemento) {
  static char resultado[2];
  if (!cabezera) {
    mensaje_no_existe();
    return "\n";
  }
  NODO* t = nullptr;
  NODO* b = nullptr;
  if (std::strcmp(cabezera->info, elemento) == 0) {
    t = cabezera;
  } else {
    // The figure visits each node after the head until it reaches the letter.
    NODO* a = cabezera;
    for (NODO* q = cabezera->sig; q && q != cabezera; a = q, q = q->sig) {
      despliega_icono(q->posx, q->posy - 32, "poke9-3.icc");
      delay(kWalkPauseMs);
      if (std::strcmp(q->info, elemento) == 0) {
        t = q;
        b = a;
        break;
      }
    }
  }
  if (!t) {
    mensaje_no_existe();
    return "\n";
  }
  std::memcpy(resultado, t->info, sizeof resultado);
  if (t == cabezera) {
    NODO* h = nullptr;
    if (t->sig && t->sig != t) {
      h = t->sig;
      if (circular) {
        NODO* last = h;
        while (last->sig && last->sig != cabezera) last = last->sig;
        last->sig = h;
      }
    }
    delete t;
    cabezera = h;
    focus = cabezera;
  } else {
    b->sig = t->sig;
    focus = cabezera;
    delete t;
  }
  actualizar();
  return resultado;
}

void LISTA::liberar() {
  libera_cadena(cabezera);
  focus = nullptr;
}
