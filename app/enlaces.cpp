#include "app/enlaces.h"

#include <memory>

#include "app/intro.h"
#include "app/pantalla_principal.h"
#include "gfx/pantalla.h"

int enlaces_main() {
  pantalla grafica;
  peludo kupa(0, 260);
  intro(grafica, kupa);
  {
    boton panel;
    std::unique_ptr<botoncir[]> botones;
    pantalla_principal(panel, botones);
    botones.reset();
  }
  return 0;
}
