#include "app/manejadores.h"

#include <cstring>

#include "app/globales.h"
#include "app/lista_actual.h"
#include "gfx/raton.h"
#include "texts/textos.h"
#include "toolkit/ventana.h"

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
    bool hecho = lista_actual::inserta(me.caption_, x_pos, y_pos);
    me.enabled(lista_actual::letras_conmutan() ? !hecho : true);
    SET_GRAPHICS_CURSOR(flecha, 7, 1);
    sacar_raton();
    HLIMITE(0, 640);
    VLIMITE(0, 480);
  } else {
    SET_GRAPHICS_CURSOR(flecha, 7, 1);
    lista_actual::saca(me.caption_);
    me.enabled(true);
  }
  return "n";
}

const char* sacar(cboton&) {
  const Textos& t = textos();
  const char* respuesta =
      message(100, 100, 320, 150, t.como_sacar, t.como_sacar_2, t.empresa, 1, t.pila, t.cola);
  list3.sacar(std::strcmp(respuesta, "s") == 0 ? 1 : 0);
  return "n";
}

char mousemove(botoncir& me) {
  me.color = 1;
  me.pulsado(0);
  me.colorled(14);
  return 'a';
}
