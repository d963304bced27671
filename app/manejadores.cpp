#include "app/manejadores.h"

#include <cstring>

#include "app/globales.h"
#include "gfx/raton.h"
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
    switch (tipo) {
      // The button shows the letter as taken only when its node could be made.
      case 0: me.enabled(!list2.insertar(me.caption_, x_pos, y_pos)); break;
      case 1: me.enabled(!list.insertar(me.caption_, x_pos, y_pos)); break;
      case 2:
        list3.insertar(me.caption_);
        me.enabled(true);
        break;
      default: break;
    }
    SET_GRAPHICS_CURSOR(flecha, 7, 1);
    sacar_raton();
    HLIMITE(0, 640);
    VLIMITE(0, 480);
  } else {
    SET_GRAPHICS_CURSOR(flecha, 7, 1);
    if (tipo == 0) list2.sacar(me.caption_);
    if (tipo == 1) list.sacar(me.caption_);
    me.enabled(true);
  }
  return "n";
}

const char* sacar(cboton&) {
  const char* respuesta = message(100, 100, 320, 150, "\xA8" "Como desea sacar?", "como...",
                                  "Quillmar Corp", 1, "Pila", "Cola");
  list3.sacar(std::strcmp(respuesta, "s") == 0 ? 1 : 0);
  return "n";
}

char mousemove(botoncir& me) {
  me.color = 1;
  me.pulsado(0);
  me.colorled(14);
  return 'a';
}
