#include "lists/dbllista.h"

#include <cstdint>
#include <cstring>
#include <utility>

#include "lists/lista.h"
#include "services/conio.h"
#include "services/icons.h"

namespace {
constexpr int kWalkPauseMs = 700;

void intercambia_lugar(NODO* a, NODO* b) {
  std::swap(a->posx, b->posx);
  std::swap(a->posy, b->posy);
}

void figura_sobre(NODO* q) {
  despliega_icono(q->posx, q->posy - 32, "poke9-3.icc");
  delay(kWalkPauseMs);
}
}  // namespace

void DBLLISTA::actualizar(int paonde) {
  limpia_area_lista();
  if (!cabezera || !focus) return;
  dibuja_cadena(cabezera);
  despliega_icono(focus->posx, focus->posy - 32, paonde ? "poke9-3.icc" : "poke9-1.icc");
}

bool DBLLISTA::insertar(const char* x, int xx_, int yy_) {
  NODO* n = crea_nodo(x, xx_, yy_, 1);
  if (!n) return false;
  focus = n;
  NODO* p = predecesor_ordenado(cabezera, static_cast<unsigned char>(n->info[0]));
  if (!p) {
    if (circular && !cabezera) cabezera = n;
    if (circular && cabezera != n) n->ant = cabezera->ant;
    n->sig = cabezera;
    if (circular && cabezera != n) n->ant->sig = n;
    if (cabezera) cabezera->ant = n;
    if (!circular) n->ant = nullptr;
    cabezera = n;
    // The new click point travels to the end of the slot path.
    for (NODO* q = cabezera->sig; q && q != cabezera; q = q->sig) intercambia_lugar(q, q->ant);
  } else {
    n->sig = p->sig;
    n->ant = p;
    if (p->sig) p->sig->ant = n;
    p->sig = n;
    int16_t nx = n->posx, ny = n->posy;
    NODO* q = n;
    for (; q->sig && q->sig != cabezera; q = q->sig) {
      q->posx = q->sig->posx;
      q->posy = q->sig->posy;
    }
    q->posx = nx;
    q->posy = ny;
  }
  actualizar(0);
  return true;
}

const char* DBLLISTA::sacar(const char* elemento) {
  static char resultado[2];
  if (!cabezera) {
    mensaje_no_existe();
    return "\n";
  }
  NODO* t = nullptr;
  if (std::strcmp(focus->info, elemento) == 0) {
    t = focus;
  } else if (focus->ant && std::strcmp(focus->ant->info, elemento) == 0) {
    t = focus->ant;
    figura_sobre(t);
  } else {
    bool hacia_sig =
        static_cast<unsigned char>(focus->info[0]) < static_cast<unsigned char>(elemento[0]);
    for (NODO* q = hacia_sig ? focus->sig : focus->ant; q && q != focus;
         q = hacia_sig ? q->sig : q->ant) {
      figura_sobre(q);
      if (std::strcmp(q->info, elemento) == 0) {
        t = q;
        break;
      }
    }
  }
  if (!t) {
    mensaje_no_existe();
    return "\n";
  }
  ultimo = circular && t->ant == t && t->sig == t;
  std::memcpy(resultado, t->info, sizeof resultado);
  if (!t->ant) {
    NODO* h = t->sig;
    delete t;
    cabezera = h;
    if (h) h->ant = nullptr;
    focus = cabezera;
  } else {
    t->ant->sig = t->sig;
    if (t->sig) t->sig->ant = t->ant;
    if (t == cabezera && t->sig && t->sig != t) cabezera = t->sig;
    focus = t->sig ? t->sig : t->ant;
    delete t;
  }
  if (ultimo) {
    cabezera = nullptr;
    focus = nullptr;
    ultimo = false;
  }
  actualizar(0);
  return resultado;
}

void DBLLISTA::liberar() {
  libera_cadena(cabezera);
  focus = nullptr;
}
