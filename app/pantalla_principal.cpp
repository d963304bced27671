/*
 * Builds the panel and letter buttons once, then plays list turns over them. A turn asks for the
 * kind, links its list, repaints the scene and polls: `menu` serves the buttons, and a waiting key
 * goes to `tecla`, whose true answer ends the turn. Later turns only redraw the letters.
 */
#include "app/pantalla_principal.h"

#include <cstring>

#include "app/globales.h"
#include "app/intro.h"
#include "app/manejadores.h"
#include "app/pregunta.h"
#include "app/relato.h"
#include "app/tipos_lista.h"
#include "lists/linea.h"
#include "services/conio.h"
#include "services/graphics.h"
#include "services/icons.h"
#include "services/pedazos.h"
#include "services/textos.h"
#include "toolkit/menu.h"
#include "toolkit/respuestas.h"
#include "toolkit/texto.h"
#include "toolkit/ventana.h"

namespace {

constexpr int kEsc = 27;

void construye(boton& panel, std::unique_ptr<botoncir[]>& botones) {
  azulillo(0);
  panel.inicializar(0, 401, 640, 480, "", "nodos.icc");
  panel.pulsado(0);
  panel.iconpos(1);
  decir(10, 10, textos().titulo, "colores.fcc");
  despliega_icono(604, 448, "dino.icc");
  botones = std::make_unique<botoncir[]>(kLetterButtons + 1);
  int px = 50, py = 405;
  for (int i = 0; i < kLetterButtons; ++i) {
    char cadtmp[3] = {static_cast<char>('A' + i), 0, 0};
    int led = i == 14 ? 0 : i;  // O's lamp is black; values from 16 show their low four bits
    botones[i].inicializar(px, py, 45, 25, led, cadtmp, "", click, mousemove);
    botones[i].pulsado(0);
    px += 50;
    // Ten buttons make a row, x 50 to 500, so the 26 letters stand in rows of 10, 10 and 6.
    if (px > 500) {
      px = 50;
      py += 25;
    }
  }
  nube(450, 400);
  setcolor(BLACK);
  settextstyle(DEFAULT_FONT, HORIZ_DIR, 2);
  outtextxy(425, 385, textos().bienvenido);
  settextstyle(SMALL_FONT, HORIZ_DIR, 4);
  outtextxy(425, 400, textos().seleccione);
}

void turno(boton& panel, botoncir* botones) {
  pregunta();
  // Looked up after `pregunta`, since that call writes the `tipo` and `estilo` used here.
  const ClaseDeLista& clase = lista_del_turno();
  clase.enlaza(estilo != 0);
  cuenta_lista();
  setfillstyle(CLOSE_DOT_FILL, BLUE);
  bar(0, 64, 640, 400);
  azulillo(0);
  panel.actualizar();
  despliega_icono(604, 448, "dino.icc");
  despliega_icono(590, 410, clase.dibujo);
  outtextxy(350, 460, textos().autor);
  for (int i = 0; i < kLetterButtons; ++i) botones[i].actualizar();
  // The last index `menu` is given: 25 for the letters alone, 26 with Sacar. A Sacar button set up
  // in an earlier turn thus stays out of reach for kinds without one.
  int numerin = kLetterButtons - 1;
  if (clase.sacado == Sacado::kConSacar) {
    botones[kSacarButton].inicializar(530, 405, 110, 35, 26, textos().sacar, "", sacar, mousemove);
    numerin = kSacarButton;
  }
  char retorno[10] = "n";
  while (retorno[0] == kNada[0]) {
    copia_texto(retorno, menu(botones, 0, numerin, 0, 7, 0));
    // A kSi from the buttons becomes kNada again, or the loop would take it for the turn's end.
    if (retorno[0] == kSi[0]) retorno[0] = kNada[0];
    if (kbhit()) {
      int teclazo = getch();
      // An arrow key arrives as 0 and then its scan code, so a second read fetches the 75 or 77.
      if (teclazo == 0) teclazo = getch();
      if (tecla(teclazo)) copia_texto(retorno, kSi);
    }
  }
}

}  // namespace

bool tecla(int teclazo) {
  if (teclazo == kEsc) {
    linea("vacia-esc", 1);
    if (lista_del_turno().vacia()) {
      linea("vacia-esc", 2);
      return true;
    }
    linea("vacia-esc", 4);
    const Textos& t = textos();
    message(150, 150, 300, 150, t.quedan_elementos, t.quedan_elementos_2, t.atencion, 0, t.aceptar,
            t.cancelar);
  } else {
    lista_del_turno().mueve_foco(teclazo);
  }
  return false;
}

void pantalla_principal(boton& panel, std::unique_ptr<botoncir[]>& botones) {
  construye(panel, botones);
  do {
    turno(panel, botones.get());
  } while (std::strcmp(message(100, 100, 320, 150, textos().otra_lista, "", textos().empresa, 1,
                               textos().aceptar, textos().cancelar),
                       kSi) == 0);
}
