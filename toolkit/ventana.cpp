/*
 * Draws framed windows and runs the modal message box. message saves the screen under the box,
 * draws it with ventana, reports its lines to the host, and sets up the buttons its kind calls
 * for. It then polls menu until a button's handler or a waiting key gives an answer other than
 * "n", and puts the screen back before returning.
 */
#include "toolkit/ventana.h"

#include <memory>
#include <string>

#include "pc/fonts.h"
#include "pc/machine.h"
#include "services/conio.h"
#include "services/graphics.h"
#include "services/icons.h"
#include "services/pedazos.h"
#include "services/raton.h"
#include "services/textos.h"
#include "toolkit/menu.h"
#include "toolkit/respuestas.h"
#include "toolkit/texto.h"

namespace {
constexpr const char* kPieceFile = "borrame.tmp";
constexpr int kEnter = 13;

// The box's lines as one text in UTF-8, a line feed between them, for the host to tell
// those who cannot see it.
std::string texto_del_aviso(const char* linea1, const char* linea2) {
  std::string texto;
  for (const char* linea : {linea1, linea2}) {
    // Null and empty lines are left out, so a box with a single line gives no stray line feed.
    if (!linea || !*linea) continue;
    if (!texto.empty()) texto += '\n';
    for (const char* c = linea; *c; ++c)
      texto += fonts::utf8_from_cp437(static_cast<unsigned char>(*c));
  }
  return texto;
}
}  // namespace

void ventana(int x1, int y1, int x2, int y2, const char* titulo) {
  setfillstyle(SOLID_FILL, LIGHTGRAY);
  bar(x1, y1, x2, y2);
  setfillstyle(SOLID_FILL, LIGHTBLUE);
  bar(x1, y1, x2, y1 + 20);
  settextstyle(SMALL_FONT, HORIZ_DIR, 6);
  // The title bar's hatch: lines that lean more and more until they end in its far corner.
  setcolor(BLUE);
  // The top end moves one column a step and the bottom end three, as i grows by 2. From x1 = 100
  // to x2 = 400, k runs 101, 104, 107 and is held at 400 from j = 200 on.
  int i = 1, k = 100;
  for (int j = x1; j <= x2; ++j) {
    if (k < x2) {
      k = j + i;
      if (k > x2) k = x2;
    } else {
      k = x2;
    }
    line(j, y1, k, y1 + 20);
    i += 2;
  }
  setcolor(WHITE);
  line(x1, y1, x1, y2);
  line(x1, y1, x2 - 1, y1);
  setcolor(DARKGRAY);
  line(x1, y2, x2, y2);
  line(x2, y1 + 1, x2, y2);
  setcolor(WHITE);
  outtextxy(x1 + 5, y1 + 2, titulo);
}

const char* message(int left, int top, int ancho, int alto, const char* linetext1,
                    const char* linetext2, const char* titulo, int tipo, const char* texto1,
                    const char* texto2) {
  static char letra[50];
  int right = left + ancho, bottom = top + alto;
  const char* icono = tipo == 0   ? "nube.icc"
                      : tipo == 1 ? "warning.icc"
                      : tipo == 2 ? "error.icc"
                                  : "";
  auto botones = std::make_unique<boton[]>(2);

  borrar_raton();
  // Saved before ventana paints over the area, and with the pointer hidden so that it is not part
  // of what is saved.
  ScreenPiece debajo(left, top, right, bottom, kPieceFile);
  ventana(left, top, right, bottom, titulo);
  despliega_icono(left + 5, top + 30, icono);
  settextstyle(SMALL_FONT, HORIZ_DIR, 5);
  setcolor(BLACK);
  outtextxy(left + 40, top + 30, linetext1);
  outtextxy(left + 40, top + 50, linetext2);
  pc::current().report(host::events::Notice{texto_del_aviso(linetext1, linetext2)});

  // With left 100 and ancho 300 the buttons start at columns 200 and 300; each is 90 wide, which
  // leaves a gap of 10.
  int posx = left + ancho / 2 - 50;
  int posy = top + (2 * alto) / 3;
  int cuantos = -1;  // an unknown kind has no button and waits for a key
  auto boton_en = [&](int n, const char* texto, const char* icono_boton, manejador_click f) {
    botones[n].iconpos(1);
    botones[n].inicializar(posx + 100 * n, posy, 90, 35, texto, icono_boton, f, defaultmousemove);
  };
  if (tipo == 0) {
    boton_en(0, textos().boton_aceptar, "chek1.icc", ok);
    botones[0].pulsado(0);
    cuantos = 0;
  } else if (tipo == 1) {
    boton_en(0, texto1, "chek1.icc", ok);
    boton_en(1, texto2, "tache2.icc", cancel);
    cuantos = 1;
  } else if (tipo == 2) {
    boton_en(0, textos().boton_aceptar, "chek1.icc", ok);
    boton_en(1, textos().boton_detalles, "detalle.icc", detalle);
    cuantos = 1;
  }

  do {
    copia_texto(letra, menu(botones.get(), 0, cuantos, 0, 7, 0));
  } while (letra[0] == kNada[0]);
  // menu answers "s" both for the first button and for a waiting key, which it does not take.
  // Taking the key here tells the two apart and keeps it from reaching the next reader. "n" can
  // mean Enter now, since the polling loop is over.
  if (kbhit()) {
    letra[0] = getch() == kEnter ? kNada[0] : kSi[0];
    letra[1] = '\0';
  }

  borrar_raton();
  debajo.restore();
  pc::current().report(host::events::NoticeClosed{});
  botones.reset();
  sacar_raton();
  return letra;
}

// The first letters of these three answers are the ones menu returns at once outside popup mode;
// after any other it redraws the buttons and answers "n", and message would go on polling.
const char* ok(cboton&) { return kSi; }
const char* cancel(cboton&) { return kCancelar; }
const char* detalle(cboton&) { return kDetalles; }

char defaultmousemove(boton& me) {
  me.fondo = LIGHTGRAY;
  me.color = LIGHTBLUE;
  me.pulsado(0);
  return 'a';
}
