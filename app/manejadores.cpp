#include "app/manejadores.h"

#include <string>

#include "app/relato.h"
#include "app/tipos_lista.h"
#include "services/raton.h"
#include "toolkit/respuestas.h"

namespace {
// While a new node is being placed, the pointer stays where a node and its marks fit.
constexpr int kPlaceMinX = 0, kPlaceMaxX = 600, kPlaceMinY = 96, kPlaceMaxY = 350;
}  // namespace

const char* click(cboton& me) {
  int lbutton = 1, rbutton = 0, x_pos = 0, y_pos = 0;
  if (me.enable) {
    reset_mouse();
    SET_GRAPHICS_CURSOR(cruz, 7, 1);
    sacar_raton();
    HLIMITE(kPlaceMinX, kPlaceMaxX);
    VLIMITE(kPlaceMinY, kPlaceMaxY);
    // Let the press on the letter go first, then take the next press of either button.
    while (lbutton || rbutton) GET_MOUSE_BUTTON(&lbutton, &rbutton, &x_pos, &y_pos);
    do {
      lbutton = rbutton = x_pos = y_pos = 0;
      GET_MOUSE_BUTTON(&lbutton, &rbutton, &x_pos, &y_pos);
    } while (!lbutton && !rbutton);
    borrar_raton();
    // In a sorted list the button shows the letter as taken, once its node was made; in
    // the stack and queue list it stays ready for the same letter again.
    const std::string antes = letras_del_turno();
    bool hecho = lista_del_turno().inserta(me.caption_, x_pos, y_pos);
    cuenta_cambio(antes);
    bool conmuta = lista_del_turno().sacado == Sacado::kPorLetra;
    me.enabled(conmuta ? !hecho : true);
    SET_GRAPHICS_CURSOR(flecha, 7, 1);
    sacar_raton();
    HLIMITE(0, 640);
    VLIMITE(0, 480);
  } else {
    SET_GRAPHICS_CURSOR(flecha, 7, 1);
    const std::string antes = letras_del_turno();
    lista_del_turno().saca(me.caption_);
    cuenta_cambio(antes);
    me.enabled(true);
  }
  return kNada;
}

const char* sacar(cboton&) {
  const std::string antes = letras_del_turno();
  lista_del_turno().saca(nullptr);
  cuenta_cambio(antes);
  return kNada;
}

char mousemove(botoncir& me) {
  me.color = 1;
  me.pulsado(0);
  me.colorled(14);
  return 'a';
}
