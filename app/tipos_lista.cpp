/*
 * Wraps the three global lists in functions of one common shape and gathers them in a table, one
 * entry per kind. `lista_del_turno` picks the entry by `tipo`, and callers work through it without
 * knowing the list class. The arrow moves change the focus first, then redraw, sound the tone and
 * tell the host, so all of these see the new node.
 */
#include "app/tipos_lista.h"

#include <cstring>

#include "app/globales.h"
#include "app/relato.h"
#include "lists/linea.h"
#include "services/icons.h"
#include "services/textos.h"
#include "toolkit/combo.h"
#include "toolkit/respuestas.h"
#include "toolkit/ventana.h"

namespace {

constexpr int kLeft = 75, kRight = 77;

// "Sencilla": only forwards; at the end the focus goes back to the head, with a notice.
void mueve_sencilla(int tecla) {
  // Reads the focus anew at each call, so a call placed after an assignment reports the node just
  // reached and one placed before it reports the old node.
  auto dice = [](int numero) {
    linea("sencilla-figura-mover", numero, {{"focus", lista_sencilla.focus}});
  };
  dice(1);
  if (tecla != kRight || !lista_sencilla.focus) return;
  dice(2);
  // A null `sig` marks the end of a plain chain; a circular one has none and takes the other
  // branch. With A, B, C and the focus on C, the focus returns to A and the notice appears before
  // the figure is drawn there.
  if (!lista_sencilla.focus->sig) {
    lista_sencilla.focus = lista_sencilla.cabezera;
    dice(3);
    dice(4);
    const Textos& t = textos();
    message(150, 150, 300, 150, t.fin_de_lista, t.fin_de_lista_2, t.atencion, 0, t.aceptar,
            t.cancelar);
  } else {
    lista_sencilla.focus = lista_sencilla.focus->sig;
    dice(6);
  }
  lista_sencilla.actualizar();
  // The figure stands 32 pixels above its node: at y 168 for a node at 200.
  despliega_icono(lista_sencilla.focus->posx, lista_sencilla.focus->posy - 32, "poke9-3.icc");
  tono_de_paso();
  cuenta_figura(lista_sencilla.focus);
}

// "Doble": both ways, stopping at the ends of a plain list.
void mueve_doble(int tecla) {
  auto dice = [](int numero) {
    linea("doble-figura-mover", numero, {{"focus", lista_doble.focus}});
  };
  dice(1);
  if (!lista_doble.focus) return;
  dice(2);
  // At the head of a plain list `ant` is null, so a left key falls through to the test below,
  // fails it too, and leaves focus, screen and host untouched.
  if (tecla == kLeft && lista_doble.focus->ant) {
    lista_doble.focus = lista_doble.focus->ant;
    dice(3);
    lista_doble.actualizar(0);
    tono_de_paso();
    cuenta_figura(lista_doble.focus);
    return;
  }
  dice(4);
  if (tecla == kRight && lista_doble.focus->sig) {
    lista_doble.focus = lista_doble.focus->sig;
    dice(5);
    lista_doble.actualizar(1);
    tono_de_paso();
    cuenta_figura(lista_doble.focus);
  }
}

void enlaza_sencilla(bool circular) { lista_sencilla.circle(circular); }
bool inserta_sencilla(const char* letra, int x, int y) {
  return lista_sencilla.insertar(letra, x, y);
}
void saca_sencilla(const char* letra) { lista_sencilla.sacar(letra); }
// A null focus stands for an empty list here, so the focus must be set whenever a node is held.
bool vacia_sencilla() { return lista_sencilla.focus == nullptr; }
void libera_sencilla() { lista_sencilla.liberar(); }
// Frees before assigning, because the new list object overwrites the head through which the old
// nodes are reached. The other two kinds keep the same order.
void reinicia_sencilla() {
  lista_sencilla.liberar();
  lista_sencilla = LISTA();
}
NODO* cabeza_sencilla() { return lista_sencilla.cabezera; }

void enlaza_doble(bool circular) { lista_doble.circle(circular); }
bool inserta_doble(const char* letra, int x, int y) { return lista_doble.insertar(letra, x, y); }
void saca_doble(const char* letra) { lista_doble.sacar(letra); }
bool vacia_doble() { return lista_doble.focus == nullptr; }
void libera_doble() { lista_doble.liberar(); }
void reinicia_doble() {
  lista_doble.liberar();
  lista_doble = DBLLISTA();
}
NODO* cabeza_doble() { return lista_doble.cabezera; }

// The stack and queue list is always circular and lays its nodes out itself.
void enlaza_pila_cola(bool) {}
bool inserta_pila_cola(const char* letra, int, int) { return lista_pila_cola.insertar(letra); }
// Asks whether to take the newest node (stack) or the oldest (queue).
void saca_pila_cola(const char*) {
  const Textos& t = textos();
  const char* respuesta =
      message(100, 100, 320, 150, t.como_sacar, t.como_sacar_2, t.empresa, 1, t.pila, t.cola);
  // Compares the text, not the pointer: kSi passes 1 for the stack, and whatever else comes back
  // passes 0 for the queue.
  lista_pila_cola.sacar(std::strcmp(respuesta, kSi) == 0 ? 1 : 0);
}
bool vacia_pila_cola() { return lista_pila_cola.vacia() == 1; }
void libera_pila_cola() { lista_pila_cola.liberar(); }
void reinicia_pila_cola() {
  lista_pila_cola.liberar();
  lista_pila_cola = PILALISTA();
}
// It has no focus: the arrows do nothing.
void mueve_pila_cola(int) {}
NODO* cabeza_pila_cola() { return lista_pila_cola.cabezera; }

}  // namespace

// The header's extern declaration gives the table external linkage, which constexpr alone would
// not; being constexpr lets the checks below read it while compiling.
constexpr std::array<ClaseDeLista, kTiposDeLista> kClasesDeLista = {{
    {
        .tipo = kSencilla,
        .nombre = &Textos::sencilla,
        .dibujo = "single.icc",
        .clave = "sencilla",
        .enlace = Enlace::kElegido,
        .enlaces = Enlaces::kSoloSiguiente,
        .sacado = Sacado::kPorLetra,
        .relato = &Textos::relato_sencilla,
        .relato_circular = &Textos::relato_sencilla_circular,
        .enlaza = enlaza_sencilla,
        .inserta = inserta_sencilla,
        .saca = saca_sencilla,
        .vacia = vacia_sencilla,
        .libera = libera_sencilla,
        .reinicia = reinicia_sencilla,
        .mueve_foco = mueve_sencilla,
        .cabeza = cabeza_sencilla,
    },
    {
        .tipo = kDoble,
        .nombre = &Textos::doble,
        .dibujo = "doble.icc",
        .clave = "doble",
        .enlace = Enlace::kElegido,
        .enlaces = Enlaces::kSiguienteYAnterior,
        .sacado = Sacado::kPorLetra,
        .relato = &Textos::relato_doble,
        .relato_circular = &Textos::relato_doble_circular,
        .enlaza = enlaza_doble,
        .inserta = inserta_doble,
        .saca = saca_doble,
        .vacia = vacia_doble,
        .libera = libera_doble,
        .reinicia = reinicia_doble,
        .mueve_foco = mueve_doble,
        .cabeza = cabeza_doble,
    },
    {
        .tipo = kPilaCola,
        .nombre = &Textos::pila_cola,
        .dibujo = "doble.icc",
        .clave = "pila-cola",
        .enlace = Enlace::kSiempreCircular,
        .enlaces = Enlaces::kSiguienteYAnterior,
        .sacado = Sacado::kConSacar,
        .relato = &Textos::pila_cola,
        .relato_circular = &Textos::pila_cola,
        .enlaza = enlaza_pila_cola,
        .inserta = inserta_pila_cola,
        .saca = saca_pila_cola,
        .vacia = vacia_pila_cola,
        .libera = libera_pila_cola,
        .reinicia = reinicia_pila_cola,
        .mueve_foco = mueve_pila_cola,
        .cabeza = cabeza_pila_cola,
    },
}};

namespace {
// `clase_de_lista` indexes the table by kind without a search, so place and `tipo` must agree. If
// the first two entries were swapped, i = 0 would find kDoble, which is 1, and the build would
// stop.
constexpr bool en_orden() {
  for (int i = 0; i < kTiposDeLista; ++i)
    if (kClasesDeLista[i].tipo != i) return false;
  return true;
}
}  // namespace
static_assert(en_orden(), "each kind's entry stands at its place in TipoLista");
static_assert(kTiposDeLista <= kComboMaxEntradas,
              "the list-kind dialog's drop-down shows every kind");

// The answer points into `clases`, so it is good only while the caller's table lives. The first
// match wins.
const ClaseDeLista* clase_de_clave(std::string_view clave, std::span<const ClaseDeLista> clases) {
  for (const ClaseDeLista& clase : clases)
    if (clave == clase.clave.valor) return &clase;
  return nullptr;
}

// Looks `tipo` up at every call, so a reference kept from before the dialog still names the former
// kind.
const ClaseDeLista& lista_del_turno() { return clase_de_lista(tipo); }
