#include "app/tipos_lista.h"

#include <cstring>

#include "app/globales.h"
#include "services/icons.h"
#include "services/textos.h"
#include "toolkit/respuestas.h"
#include "toolkit/ventana.h"

namespace {

constexpr int kLeft = 75, kRight = 77;

// "Sencilla": only forwards; at the end the focus goes back to the head, with a notice.
void mueve_sencilla(int tecla) {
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

void enlaza_sencilla(bool circular) { list2.circle(circular); }
bool inserta_sencilla(const char* letra, int x, int y) { return list2.insertar(letra, x, y); }
void saca_sencilla(const char* letra) { list2.sacar(letra); }
bool vacia_sencilla() { return list2.focus == nullptr; }
void libera_sencilla() { list2.liberar(); }
NODO* cabeza_sencilla() { return list2.cabezera; }

void enlaza_doble(bool circular) { list.circle(circular); }
bool inserta_doble(const char* letra, int x, int y) { return list.insertar(letra, x, y); }
void saca_doble(const char* letra) { list.sacar(letra); }
bool vacia_doble() { return list.focus == nullptr; }
void libera_doble() { list.liberar(); }
NODO* cabeza_doble() { return list.cabezera; }

// The stack and queue list is always circular and lays its nodes out itself.
void enlaza_pila_cola(bool) {}
bool inserta_pila_cola(const char* letra, int, int) { return list3.insertar(letra); }
// Asks whether to take the newest node (stack) or the oldest (queue).
void saca_pila_cola(const char*) {
  const Textos& t = textos();
  const char* respuesta =
      message(100, 100, 320, 150, t.como_sacar, t.como_sacar_2, t.empresa, 1, t.pila, t.cola);
  list3.sacar(std::strcmp(respuesta, kSi) == 0 ? 1 : 0);
}
bool vacia_pila_cola() { return list3.vacia() == 1; }
void libera_pila_cola() { list3.liberar(); }
// It has no focus: the arrows do nothing.
void mueve_pila_cola(int) {}
NODO* cabeza_pila_cola() { return list3.cabezera; }

}  // namespace

constexpr std::array<ClaseDeLista, kTiposDeLista> kClasesDeLista = {{
    {
        .tipo = kSencilla,
        .nombre = &Textos::sencilla,
        .dibujo = "single.icc",
        .clave = "sencilla",
        .enlace = Enlace::kElegido,
        .sacado = Sacado::kPorLetra,
        .sentidos = Sentidos::kUno,
        .relato = &Textos::relato_sencilla,
        .relato_circular = &Textos::relato_sencilla_circular,
        .enlaza = enlaza_sencilla,
        .inserta = inserta_sencilla,
        .saca = saca_sencilla,
        .vacia = vacia_sencilla,
        .libera = libera_sencilla,
        .mueve_foco = mueve_sencilla,
        .cabeza = cabeza_sencilla,
    },
    {
        .tipo = kDoble,
        .nombre = &Textos::doble,
        .dibujo = "doble.icc",
        .clave = "doble",
        .enlace = Enlace::kElegido,
        .sacado = Sacado::kPorLetra,
        .sentidos = Sentidos::kDos,
        .relato = &Textos::relato_doble,
        .relato_circular = &Textos::relato_doble_circular,
        .enlaza = enlaza_doble,
        .inserta = inserta_doble,
        .saca = saca_doble,
        .vacia = vacia_doble,
        .libera = libera_doble,
        .mueve_foco = mueve_doble,
        .cabeza = cabeza_doble,
    },
    {
        .tipo = kPilaCola,
        .nombre = &Textos::pila_cola,
        .dibujo = "doble.icc",
        .clave = "pila-cola",
        .enlace = Enlace::kSiempreCircular,
        .sacado = Sacado::kConSacar,
        .sentidos = Sentidos::kDos,
        .relato = &Textos::pila_cola,
        .relato_circular = &Textos::pila_cola,
        .enlaza = enlaza_pila_cola,
        .inserta = inserta_pila_cola,
        .saca = saca_pila_cola,
        .vacia = vacia_pila_cola,
        .libera = libera_pila_cola,
        .mueve_foco = mueve_pila_cola,
        .cabeza = cabeza_pila_cola,
    },
}};

namespace {
constexpr bool en_orden() {
  for (int i = 0; i < kTiposDeLista; ++i)
    if (kClasesDeLista[i].tipo != i) return false;
  return true;
}
}  // namespace
static_assert(en_orden(), "each kind's entry stands at its place in TipoLista");

const ClaseDeLista& lista_del_turno() { return clase_de_lista(tipo); }
