#include "lists/lista.h"

#include <cstring>

#include "lists/linea.h"
#include "services/conio.h"
#include "services/icons.h"

namespace {
constexpr int kWalkPauseMs = 700;

// Moves `u` on round a circle to its last node, the one before the head: the loop of lines
// 12 and 13 of the circular list's code, both where a head comes in and where it goes out.
template <class Dice>
void hasta_el_ultimo(NODO*& u, const NODO* cabezera, Dice& dice) {
  for (;;) {
    dice(12);
    if (!u->sig || u->sig == cabezera) break;
    u = u->sig;
    dice(13);
  }
}
}  // namespace

NODO* predecesor_ordenado(NODO* cabezera, unsigned char c, const char* operacion, const NODO* n) {
  NODO* p = nullptr;
  auto dice = [&](int numero) { linea(operacion, numero, {{"n", n}, {"p", p}}); };
  dice(2);
  if (!cabezera || c <= static_cast<unsigned char>(cabezera->info[0])) return nullptr;
  p = cabezera;
  dice(3);
  for (NODO* q = cabezera->sig;; q = q->sig) {
    dice(4);
    if (!q || q == cabezera || c < static_cast<unsigned char>(q->info[0])) break;
    p = q;
    dice(5);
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
  const char* op = circular ? "circular-sencilla-insertar" : "sencilla-insertar";
  NODO* n = crea_nodo(x, xx, yy, 0);
  if (!n) return false;
  NODO* p = nullptr;
  NODO* u = nullptr;
  auto dice = [&](int numero) { linea(op, numero, {{"n", n}, {"p", p}, {"u", u}}); };
  dice(1);
  p = predecesor_ordenado(cabezera, static_cast<unsigned char>(n->info[0]), op, n);
  // The plain list's lines after the walk, and the circular list's (which first sees
  // whether the list is empty): where the head case and the middle case are.
  const int cabeza = circular ? 14 : 8, medio = circular ? 18 : 11, foco = circular ? 21 : 14;
  dice(7);
  if (circular && !cabezera) {
    n->sig = n;
    dice(8);
    cabezera = n;
    dice(9);
  } else if (!p) {
    if (circular) {
      dice(10);
      // The last node, which must now point at the new head.
      u = cabezera;
      dice(11);
      hasta_el_ultimo(u, cabezera, dice);
    }
    n->sig = cabezera;
    dice(cabeza);
    if (u) {
      u->sig = n;
      dice(15);
    }
    cabezera = n;
    dice(cabeza + (circular ? 2 : 1));
  } else {
    if (circular) dice(10);
    n->sig = p->sig;
    dice(medio);
    p->sig = n;
    dice(medio + 1);
  }
  focus = n;
  dice(foco);
  actualizar();
  return true;
}

const char* LISTA::sacar(const char* elemento) {
  static char resultado[2];
  const char* op = circular ? "circular-sencilla-sacar" : "sencilla-sacar";
  NODO* a = nullptr;
  NODO* t = nullptr;
  NODO* u = nullptr;
  auto dice = [&](int numero) { linea(op, numero, {{"a", a}, {"t", t}, {"u", u}}); };
  dice(1);
  if (!cabezera) {
    mensaje_no_existe();
    return "\n";
  }
  t = cabezera;
  dice(2);
  // The figure visits each node after the head until it reaches the letter.
  for (;;) {
    dice(3);
    if (std::strcmp(t->info, elemento) == 0) break;
    a = t;
    dice(4);
    t = t->sig;
    dice(5);
    if (circular) dice(6);
    if (t == cabezera) t = nullptr;  // round the circle: not there
    if (!t) break;
    despliega_icono(t->posx, t->posy - 32, "poke9-3.icc");
    delay(kWalkPauseMs);
  }
  if (!t) {
    if (!circular) {
      dice(3);
      dice(7);
    }
    mensaje_no_existe();
    return "\n";
  }
  std::memcpy(resultado, t->info, sizeof resultado);
  if (circular) {
    dice(8);
    if (t->sig == t) {
      cabezera = nullptr;
      dice(9);
    } else if (!a) {
      dice(10);
      u = t->sig;
      dice(11);
      hasta_el_ultimo(u, cabezera, dice);
      u->sig = t->sig;
      dice(14);
      cabezera = t->sig;
      dice(15);
    } else {
      dice(10);
      a->sig = t->sig;
      dice(17);
    }
  } else {
    dice(8);
    if (!a) {
      cabezera = t->sig;
      dice(9);
    } else {
      a->sig = t->sig;
      dice(11);
    }
  }
  delete t;
  t = nullptr;
  dice(circular ? 19 : 12);
  focus = cabezera;
  dice(circular ? 20 : 13);
  actualizar();
  return resultado;
}

void LISTA::liberar() {
  libera_cadena(cabezera);
  focus = nullptr;
}
