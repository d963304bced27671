#include "toolkit/cboton.h"

#include <cstdio>
#include <cstring>

#include "pc/machine.h"
#include "services/graphics.h"
#include "services/icons.h"
#include "services/textos.h"
#include "toolkit/respuestas.h"
#include "toolkit/texto.h"

int classconta = 1;

void retira_boton(const void* owner) {
  if (pc::Machine* m = pc::bound()) m->buttons.gone(owner);
}

cboton::cboton() {
  index = classconta;
  fondo = fondok = 7;
  iconpos_ = 0;
  valor = 2;
  num = classconta;
  ++classconta;
  ya = false;
  color = colork = 0;
  font = 2;
  tamano = 4;
  copia_texto(icon, "ninguno");
  std::snprintf(caption_, sizeof caption_, "Command%i", num);
  copia_texto(tag, "");
  bandera = 0;
  inttag = inttag2 = 0;
  enable = true;
}

cboton::~cboton() {
  retira_boton(this);
  --classconta;
  ya = false;
}

void cboton::ini(int x, int y, int ancho_, int alto_, const char* texto, const char* icono) {
  // Only the first call counts: a button already set up keeps its place and texts.
  if (ya) return;
  ya = true;
  ancho = ancho_;
  alto = alto_;
  coord = {static_cast<int16_t>(x), static_cast<int16_t>(y), static_cast<int16_t>(x + ancho_),
           static_cast<int16_t>(y + alto_)};
  copia_texto(caption_, texto);
  copia_texto(icon, icono);
  bandera = 1;
}

void cboton::ini(int x, int y, int ancho_, int alto_, const char* texto, const char* icono,
                 manejador_click apunt) {
  // Set before the check, so a later call can still change the handler.
  funcion = apunt;
  if (ya) return;
  // The shorter ini sets bandera to 1, which would make hacer answer "s" without ever calling
  // funcion; the earlier value is put back.
  int bandera_antes = bandera;
  ini(x, y, ancho_, alto_, texto, icono);
  bandera = bandera_antes;
}

void cboton::capti(const char* texto) { copia_texto(caption_, texto); }
void cboton::settag(const char* texto) { copia_texto(tag, texto); }

void cboton::fore(int num_font, int tam, int col_) {
  color = colork = col_;
  font = num_font;
  tamano = tam;
}

const char* cboton::hacer() {
  if (bandera) return kSi;
  return funcion ? funcion(*this) : kNada;
}

void cboton::dibu() {
  int x1 = coord.x1, y1 = coord.y1, x2 = coord.x2, y2 = coord.y2;
  size_t skip = 0;
  // This exact caption is a marker, not a text to show: skipping its 7 characters leaves an empty
  // string, and the vertical company name is drawn instead.
  if (std::strcmp(caption_, "inicio&") == 0) {
    setfillstyle(SOLID_FILL, BLUE);
    bar(x1, y1, x1 + 20, y2 - 1);
    settextstyle(SMALL_FONT, VERT_DIR, 5);
    setcolor(WHITE);
    outtextxy(x1, y2 - 208, textos().empresa_larga);
    skip = 7;
  }
  if (caption_[0] == '_') {
    setcolor(DARKGRAY);
    line(x1, y1 - 3, x2, y1 - 3);
    setcolor(WHITE);
    line(x1, y1 - 2, x2, y1 - 2);
    skip += 1;
  }
  // Set after the marker case, which selects another font and direction.
  settextstyle(font, HORIZ_DIR, tamano);
  int largo = static_cast<int>(std::strlen(caption_));
  // The caption's size is estimated at 6 x 8 pixels a character, whatever the font.
  int anchot = 6 * largo;
  // With x1 = 100, ancho = 80 and 5 characters, the text starts at 100 + 40 - 15 = 125. A skipped
  // prefix still counts in the width.
  int posx = x1 + ancho / 2 - anchot / 2;
  int posy = y1 + alto / 2 - 4;
  switch (iconpos_) {
    case 0:
      despliega_icono(x2 - 35, y1 + 5, icon);
      break;
    case 1:
      despliega_icono(x1, y1, icon);
      posx = x1 + 25;
      break;
    case 2:
      despliega_icono(x1, y1, icon);
      posx = x2 - 6 * largo;
      break;
    default:
      break;
  }
  const char* texto = caption_ + (skip < static_cast<size_t>(largo) ? skip : largo);
  // The offset copy takes the face's colour when enabled, so only one text shows; when disabled,
  // grey and white together look engraved.
  if (enable) {
    setcolor(fondo);
    outtextxy(posx - 1, posy - 1, texto);
    setcolor(color);
    outtextxy(posx, posy, texto);
  } else {
    setcolor(DARKGRAY);
    outtextxy(posx - 1, posy - 1, texto);
    setcolor(WHITE);
    outtextxy(posx, posy, texto);
  }
}
