#include "toolkit/combo.h"

#include <cstdint>
#include <cstring>
#include <memory>

#include "services/conio.h"
#include "services/graphics.h"
#include "services/pedazos.h"
#include "services/raton.h"
#include "toolkit/menu.h"
#include "toolkit/respuestas.h"
#include "toolkit/texto.h"

namespace {
constexpr const char* kPieceFile = "combo.tmp";
}  // namespace

combo::combo() = default;

void combo::additem(const char* element) {
  if (cuantos >= kComboMaxEntradas) return;
  copia_texto(item[cuantos], element);
  ++cuantos;
}

void combo::inicializar(int x1, int y1, manejador_combo movermouse, int largo_, int ancho_,
                        int vdefault) {
  mouse = movermouse;
  coord = {static_cast<int16_t>(x1), static_cast<int16_t>(y1), static_cast<int16_t>(x1 + ancho_),
           static_cast<int16_t>(y1 + largo_)};
  activo = vdefault;
  elegido = activo;
  copia_texto(caption, activo >= 0 && activo < kComboMaxEntradas ? item[activo] : "");
  largo = largo_;
  ancho = ancho_;
  miboton.iconpos(1);
  miboton.inicializar(coord.x2 - 20, y1, 20, largo, "", "trian.icc");
  actualizar();
  fondo = 7;
  color = 0;
}

void combo::dibuja() {
  setfillstyle(SOLID_FILL, enable ? WHITE : LIGHTGRAY);
  setcolor(BLACK);
  bar3d(coord.x1, coord.y1, coord.x2 - 21, coord.y2, 1, 0);
  if (!enable) setcolor(LIGHTGRAY);  // the text takes the box's own colour and vanishes
  outtextxy(coord.x1 + 3, coord.y1 + 3, caption);
  miboton.actualizar();
}

void combo::enabled(boolean value) {
  if (value == enable) return;
  enable = value;
  actualizar();
}

void combo::pulsado(int est) {
  estado = est;
  miboton.pulsado(est);
}

const char* combo::hacer() {
  if (!enable) return caption;
  static char resp[50];
  boton panelin;
  int x1 = coord.x1, y1 = coord.y1, x2 = coord.x2;
  int alto_panel = cuantos * (largo + 2);

  miboton.pulsado(1);
  delay(100);
  miboton.pulsado(0);
  borrar_raton();
  ScreenPiece debajo(x1, y1 + 21, x2, y1 + 21 + alto_panel, kPieceFile);
  panelin.inicializar(x1, y1 + 21, ancho, alto_panel, "", "");
  panelin.backcolor(WHITE);

  auto popup = std::make_unique<boton[]>(cuantos);
  int incremento = 0;
  for (int i = 0; i < cuantos; ++i) {
    popup[i].backcolor(WHITE);
    popup[i].iconpos(1);
    popup[i].inttag = 1;
    popup[i].inttag2 = index;
    popup[i].inicializar(x1 + 2, y1 + 22 + incremento, ancho - 2, largo, item[i], "", clickcombo,
                         combo_entry_mouse_move);
    incremento += largo + 2;
  }
  sacar_raton();

  do {
    copia_texto(resp, menu(popup.get(), 0, cuantos - 1, 1, 1, 15));
  } while (resp[0] == kNada[0]);
  // A key closes the list as it is: its caption stays, the key waits for the dialog.
  bool cerrada_por_tecla = resp[0] == kSi[0] && kbhit();

  borrar_raton();
  debajo.restore();
  sacar_raton();
  if (resp[0] != kFuera[0] && !cerrada_por_tecla) {
    copia_texto(caption, resp);
    for (int i = 0; i < cuantos; ++i)
      if (std::strcmp(item[i], resp) == 0) elegido = i;
  }
  actualizar();
  popup.reset();
  actualizar();
  return resp;
}

char default_combo_mouse_move(combo& me) {
  me.fondo = BLUE;
  me.color = WHITE;
  me.pulsado(0);
  return 'a';
}

// The pointer leads into the button's own caption, so hacer copies menu's answer before it frees
// the entries.
const char* clickcombo(cboton& me) { return me.caption_; }
