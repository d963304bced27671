/*
 * Draws the opening scene step by step, straight onto the screen, and walks the figure across it
 * before the fade and credits.
 */
#include "app/intro.h"

#include "app/globales.h"
#include "services/graphics.h"
#include "services/icons.h"
#include "services/paleta.h"
#include "services/pedazos.h"
#include "services/textos.h"

void peludo::moverx(int direccion) {
  setfillstyle(CLOSE_DOT_FILL, BLUE);
  // Wipes the figure at its old place, so it must come before `posx` changes.
  bar(posx - 11, posy, posx + 20, posy + 29);
  posx += direccion ? 10 : -10;
  EsperarRetrace();
  despliega_icono(posx, posy, "poke9-3.icc");
  tono_de_paso();
}

void nube(int x, int y) {
  setcolor(WHITE);
  setfillstyle(SOLID_FILL, WHITE);
  fillellipse(x, y, 50, 30);
  fillellipse(x + 60, y, 40, 30);
  fillellipse(x + 120, y, 40, 30);
  const int cola[] = {x + 100, y + 25, x + 150, y + 60, x + 125, y + 25};
  fillpoly(3, cola);
}

void intro(pantalla& grafica, peludo& kupa) {
  azulillo(1);
  azulillo(2);
  decir(10, 200, textos().titulo, "colores.fcc");
  setcolor(WHITE);
  outtextxy(250, 240, textos().edades);
  outtextxy(kMakerLabelX, kMakerLabelY, textos().empresa);
  outtextxy(190, 440, textos().carrera);
  // 64 steps of 10 pixels take it from 0 to 640; each blocks at least 100 ms for its tone.
  for (int paso = 0; paso < 640; paso += 10) kupa.moverx(1);
  desmaterializar();
  grafica.bgi();
  grafica.creditos(textos().autor);
}
