/*
 * Keeps a chain of letters sorted and shows each change on the screen. An insertion gets its place
 * from predecesor_ordenado, links the node in, then shifts screen positions along the chain so
 * that the new click point goes to the last node. A removal searches from the focus, unlinks and
 * deletes the node, and moves the focus to a neighbour if one is left. Both report their steps
 * through linea, numbered separately for the plain and circular code, and redraw on success.
 */
#include "lists/dbllista.h"

#include <cstdint>
#include <cstring>
#include <utility>

#include "lists/linea.h"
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
  const char* op = circular ? "circular-doble-insertar" : "doble-insertar";
  NODO* n = crea_nodo(x, xx_, yy_, 1);
  if (!n) return false;
  NODO* p = nullptr;
  auto dice = [&](int numero) { linea(op, numero, {{"n", n}, {"p", p}}); };
  dice(1);
  p = predecesor_ordenado(cabezera, static_cast<unsigned char>(n->info[0]), op, n);
  dice(7);
  if (circular && !cabezera) {
    n->sig = n;
    dice(8);
    n->ant = n;
    dice(9);
    cabezera = n;
    dice(10);
  } else if (!p) {
    if (circular) dice(11);
    const int primera = circular ? 12 : 8;
    n->sig = cabezera;
    dice(primera);
    if (circular) {
      // The head's ant still names the old last node here, so it is read before the head is
      // pointed back at n.
      n->ant = cabezera->ant;
      dice(13);
      n->ant->sig = n;
      dice(14);
    } else {
      n->ant = nullptr;
      dice(9);
    }
    if (cabezera) cabezera->ant = n;
    dice(circular ? 15 : 10);
    cabezera = n;
    dice(circular ? 16 : 11);
    // The new click point travels to the end of the slot path.
    for (NODO* q = cabezera->sig; q && q != cabezera; q = q->sig) intercambia_lugar(q, q->ant);
  } else {
    if (circular) dice(11);
    const int primera = circular ? 18 : 13;
    n->sig = p->sig;
    dice(primera);
    n->ant = p;
    dice(primera + 1);
    // The old successor is reached through p->sig, so its ant is set before p->sig changes. In a
    // circle with p last, that successor is the head.
    if (p->sig) p->sig->ant = n;
    dice(primera + 2);
    p->sig = n;
    dice(primera + 3);
    // With A, C, D at slots 1, 2, 3 and B clicked at slot 4, B takes 2, C takes 3 and D takes 4,
    // the place saved here.
    int16_t nx = n->posx, ny = n->posy;
    NODO* q = n;
    for (; q->sig && q->sig != cabezera; q = q->sig) {
      q->posx = q->sig->posx;
      q->posy = q->sig->posy;
    }
    q->posx = nx;
    q->posy = ny;
  }
  focus = n;
  dice(circular ? 23 : 18);
  actualizar(0);
  return true;
}

const char* DBLLISTA::sacar(const char* elemento) {
  static char resultado[2];
  const char* op = circular ? "circular-doble-sacar" : "doble-sacar";
  NODO* t = nullptr;
  auto dice = [&](int numero) { linea(op, numero, {{"t", t}}); };
  dice(1);
  if (!cabezera) {
    mensaje_no_existe();
    return "\n";
  }
  t = focus;
  dice(2);
  dice(3);
  if (std::strcmp(focus->info, elemento) != 0 && focus->ant) {
    if (std::strcmp(focus->ant->info, elemento) == 0) t = focus->ant;
    dice(4);
    if (t != focus) figura_sobre(t);
  }
  dice(5);
  // Else the figure walks from the focus towards the letter, one node at a time.
  const bool hacia_sig =
      static_cast<unsigned char>(focus->info[0]) < static_cast<unsigned char>(elemento[0]);
  // Ends on a match, past an end of a plain list, or back at the focus in a circle. With the focus
  // on C in a plain A, C, E, a search for D visits E and then finds nothing.
  for (;;) {
    dice(6);
    if (!t || std::strcmp(t->info, elemento) == 0) break;
    t = hacia_sig ? t->sig : t->ant;
    dice(7);
    if (t && t != focus) figura_sobre(t);
    dice(8);
    if (t == focus) t = nullptr;
  }
  dice(10);
  if (!t) {
    mensaje_no_existe();
    return "\n";
  }
  // The letter is copied before its node is deleted; the static buffer keeps it until the next
  // successful removal.
  std::memcpy(resultado, t->info, sizeof resultado);
  if (circular) {
    dice(11);
    if (t->sig == t) {
      cabezera = nullptr;
      focus = nullptr;
      dice(12);
    } else {
      t->ant->sig = t->sig;
      dice(14);
      t->sig->ant = t->ant;
      dice(15);
      if (t == cabezera) cabezera = t->sig;
      dice(16);
      focus = t->sig;
      dice(17);
    }
  } else {
    if (!t->ant) {
      cabezera = t->sig;
      dice(11);
    } else {
      dice(11);
      t->ant->sig = t->sig;
      dice(12);
    }
    if (t->sig) t->sig->ant = t->ant;
    dice(13);
    // Removing C from A, B, C puts the focus on B; removing a sole node leaves both focus and
    // cabezera null.
    focus = t->sig ? t->sig : t->ant;
    dice(14);
  }
  delete t;
  t = nullptr;
  ultimo = false;
  dice(circular ? 19 : 15);
  actualizar(0);
  return resultado;
}

void DBLLISTA::liberar() {
  libera_cadena(cabezera);
  focus = nullptr;
}
