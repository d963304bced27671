#include "app/enlaces.h"

#include "gfx/pantalla.h"

int enlaces_main() {
  pantalla grafica;
  return 0;
}
