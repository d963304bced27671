#include "services/pantalla.h"

#include <cstdio>
#include <cstring>
#include <exception>
#include <string>

#include "pc/machine.h"
#include "services/conio.h"
#include "services/graphics.h"
#include "services/paleta.h"
#include "services/textos.h"

namespace {

void paint_background() {
  setfillstyle(CLOSE_DOT_FILL, BLUE);
  bar(0, 0, 640, 480);
}

}  // namespace

const char* exit_screen_text(const char* credito) {
  static std::string text;
  text = std::string(textos().salida) + credito + textos().salida_pie;
  return text.c_str();
}

pantalla::pantalla() { bgiauto(); }

pantalla::~pantalla() noexcept(false) {
  // A program stopped from outside (window closed) unwinds through here: leave at once.
  if (std::uncaught_exceptions() > 0) return;
  desmaterializar();
  closegraph();
  restorecrtmode();
  modobestia();
  pc::current().write_stdout(exit_screen_text(credito));
  getch();
}

void pantalla::bgiauto() {
  registerfarbgidriver(CGA_driver_far);
  registerfarbgidriver(EGAVGA_driver_far);
  registerfarbgidriver(ATT_driver_far);
  registerfarbgidriver(Herc_driver_far);
  registerfarbgidriver(IBM8514_driver_far);
  registerfarbgidriver(PC3270_driver_far);
  registerfarbgifont(gothic_font_far);
  registerfarbgifont(triplex_font_far);
  registerfarbgifont(sansserif_font_far);
  registerfarbgifont(small_font_far);
  controlador = DETECT;
  initgraph(&controlador, &mod, "");
  paint_background();
}

void pantalla::bgi() {
  controlador = DETECT;
  initgraph(&controlador, &mod, "..//bgi");
  paint_background();
}

// Longer texts are cut to the 79 characters the line holds.
void pantalla::creditos(const char* texto) {
  std::strncpy(credito, texto, sizeof credito - 1);
  credito[sizeof credito - 1] = '\0';
}

// Video mode 3: the 80 x 25 colour text mode, cleared, cursor at the top left.
void pantalla::modobestia() { pc::current().set_mode(pc::VideoMode::text); }
