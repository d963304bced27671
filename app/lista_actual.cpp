/*
 * Turns the kind held in `tipo` into calls on one of the three shared lists: list2 for kSencilla,
 * list for kDoble, list3 for kPilaCola. Operations that a kind does not have fall through and do
 * nothing, so callers need not test for it. A focus move sets the list's focus first and then has
 * the list redraw itself, so these calls also change the screen.
 */
#include "app/lista_actual.h"

#include "app/globales.h"
#include "gfx/icons.h"
#include "texts/textos.h"
#include "toolkit/ventana.h"

namespace {

constexpr int kLeft = 75, kRight = 77;

// "Sencilla": only forwards; at the end the focus goes back to the head, with a notice.
void mueve_sencilla(int tecla) {
  // An empty list has no focus, and the next line reads through it.
  if (tecla != kRight || !list2.focus) return;
  if (!list2.focus->sig) {
    list2.focus = list2.cabezera;
    const Textos& t = textos();
    message(150, 150, 300, 150, t.fin_de_lista, t.fin_de_lista_2, t.atencion, 0, t.aceptar,
            t.cancelar);
  } else {
    list2.focus = list2.focus->sig;
  }
  list2.actualizar();
  despliega_icono(list2.focus->posx, list2.focus->posy - 32, "poke9-3.icc");
  tono_de_paso();
}

// "Doble": both ways, stopping at the ends of a plain list.
void mueve_doble(int tecla) {
  if (!list.focus) return;
  // At an end of the list the neighbour is null and the key passes without redraw or tone.
  if (tecla == kLeft && list.focus->ant) {
    list.focus = list.focus->ant;
    list.actualizar(0);
    tono_de_paso();
  } else if (tecla == kRight && list.focus->sig) {
    list.focus = list.focus->sig;
    list.actualizar(1);
    tono_de_paso();
  }
}

}  // namespace

namespace lista_actual {

const char* dibujo() { return tipo != kSencilla ? "doble.icc" : "single.icc"; }

void enlaza(bool circular) {
  // With kPilaCola neither line runs, so the linking chosen in the dialog has no effect there.
  if (tipo == kDoble) list.circle(circular);
  if (tipo == kSencilla) list2.circle(circular);
}

bool vacia() {
  switch (tipo) {
    case kSencilla:
      return list2.focus == nullptr;
    case kDoble:
      return list.focus == nullptr;
    default:
      return list3.vacia() == 1;
  }
}

bool letras_conmutan() { return tipo == kSencilla || tipo == kDoble; }

bool inserta(const char* letra, int x, int y) {
  switch (tipo) {
    case kSencilla:
      return list2.insertar(letra, x, y);
    case kDoble:
      return list.insertar(letra, x, y);
    case kPilaCola:
      return list3.insertar(letra);
    default:
      return false;
  }
}

void saca(const char* letra) {
  if (tipo == kSencilla) list2.sacar(letra);
  if (tipo == kDoble) list.sacar(letra);
}

void mueve_foco(int tecla) {
  if (tipo == kSencilla) mueve_sencilla(tecla);
  if (tipo == kDoble) mueve_doble(tecla);
}

}  // namespace lista_actual
