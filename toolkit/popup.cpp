#include "toolkit/popup.h"

#include <algorithm>
#include <cstdio>
#include <memory>

#include "services/graphics.h"
#include "services/icons.h"
#include "services/pedazos.h"
#include "services/raton.h"
#include "toolkit/menu.h"
#include "toolkit/respuestas.h"
#include "toolkit/texto.h"
#include "toolkit/ventana.h"

int conta = 0;

const char* popupmenu(coordenada& coord, int num, const char* const nombres[],
                      const char* const iconos[], cfuncion funciones[], int color, int colorbtn,
                      int colorletra) {
  static char resp[50];
  num = std::clamp(num, 0, kPopupMaxEntries);
  int x = coord.x1, y = coord.y1;
  // The frame is 28 rows an entry and 130 columns wide, and grows only where an entry
  // would draw past it, so that saving and restoring it leaves nothing behind: a lone
  // entry's bottom edge (row 30), an icon's lowest drawn row, a caption longer than the
  // 100 columns after its icon.
  int h = 28 * num;
  int w = 130;
  settextstyle(SMALL_FONT, HORIZ_DIR, 4);  // the entries' caption style
  for (int i = 0; i < num; ++i) {
    const int top = 10 + 25 * i;
    h = std::max({h, top + 20, top + filas_de_icono(iconos[i]) - 1});
    w = std::max(w, 30 + textwidth(nombres[i]));
  }
  auto popup = std::make_unique<boton[]>(kPopupMaxEntries);
  int incremento = 0;

  borrar_raton();
  ++conta;
  char tempo[24];
  std::snprintf(tempo, sizeof tempo, "%imenu.tmp", conta);
  setfillstyle(SOLID_FILL, color);
  ScreenPiece debajo(x + 130, y, x + 130 + w, y + h, tempo);
  bar(x + 130, y, x + 130 + w, y + h);
  setcolor(WHITE);
  line(x + 130, y, x + 130 + w, y);
  line(x + 130, y, x + 130, y + h);
  setcolor(DARKGRAY);
  line(x + 130 + w, y, x + 130 + w, y + h);
  line(x + 130 + w, y + h, x + 130, y + h);

  for (int i = 0; i < num; ++i) {
    int ey = y + incremento + 10;
    incremento += 25;
    popup[i].backcolor(color);
    popup[i].iconpos(1);
    popup[i].inicializar(x + 135, ey, 120, 20, nombres[i], iconos[i], funciones[i].funciones,
                         defaultmousemove);
  }
  sacar_raton();

  do {
    copia_texto(resp, menu(popup.get(), 0, num - 1, 1, colorbtn, colorletra));
  } while (resp[0] == kNada[0]);

  borrar_raton();
  debajo.restore();
  sacar_raton();
  popup.reset();
  return resp;
}
