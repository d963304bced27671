// The intro: title banner, texts, the little figure walking across with a tone per step,
// the fade, and the credits line; and the speech bubble the main screen borrows.
#pragma once

#include "services/pantalla.h"

class peludo {
 public:
  peludo(int x, int y) : posx(x), posy(y) {}
  // One step: 10 pixels right when `direccion` is non-zero, else left.
  void moverx(int direccion);

  int posx;
  int posy;
};

void nube(int x, int y);
void intro(pantalla& grafica, peludo& kupa);

// Where the maker's label stands on the intro screen.
constexpr int kMakerLabelX = 268, kMakerLabelY = 320;
