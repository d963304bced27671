// The record every clickable thing of the toolkit is made of: place, size, colours,
// caption, icon, look state, flags, a free tag and the click handler. `dibu` draws the
// caption and the icon; the derived buttons draw their faces first.
#pragma once

#include <cstdint>

#include "pc/button_table.h"
#include "pc/vga.h"

// Flags of the toolkit and the lists.
using boolean = bool;

struct coordenada {
  int16_t x1 = 0, y1 = 0, x2 = 0, y2 = 0;
  bool operator==(const coordenada&) const = default;
};

// Strictly inside: the border pixels of the rectangle do not count.
inline bool dentro(const coordenada& c, int x, int y) {
  return c.x1 < x && x < c.x2 && c.y1 < y && y < c.y2;
}

// The pixels that count as on a widget at `c` (those `dentro` takes), on the screen.
inline pc::ButtonRect en_pantalla(const coordenada& c) {
  return {c.x1 + 1 < 0 ? 0 : c.x1 + 1, c.y1 + 1 < 0 ? 0 : c.y1 + 1,
          c.x2 - 1 > pc::kScreenWidth - 1 ? pc::kScreenWidth - 1 : c.x2 - 1,
          c.y2 - 1 > pc::kScreenHeight - 1 ? pc::kScreenHeight - 1 : c.y2 - 1};
}
// Tells the machine that the widget `owner` is gone, so that no host takes a finger's tap
// beside it as on it any more (the event loop tells it where its widgets are).
void retira_boton(const void* owner);

class cboton;
// A click handler takes the clicked button and answers a text whose first letter counts.
using manejador_click = const char* (*)(cboton& me);

// Buttons alive plus one: the number the next button gets.
extern int classconta;

class cboton {
 public:
  cboton();
  ~cboton();
  cboton(const cboton&) = delete;
  cboton& operator=(const cboton&) = delete;

  void ini(int x, int y, int ancho_, int alto_, const char* texto, const char* icono);
  void ini(int x, int y, int ancho_, int alto_, const char* texto, const char* icono,
           manejador_click apunt);
  void capti(const char* texto);
  void settag(const char* texto);
  void enabled(boolean value) { enable = value; }
  void fore(int num_font, int tam, int col_);
  void fore(int col_) { color = colork = col_; }
  void backc(int back) { fondo = fondok = back; }
  void pulsa(int est) { valor = est; }
  void iconp(int pos) { iconpos_ = pos; }
  const char* hacer();
  void dibu();

  int num;  // the button's number, from `classconta` when it was made
  int tamano = 4;
  int font = 2;
  // The bevel's colours, set from `valor` by colores_bisel: c1 the top and left edges, c2
  // the bottom and right ones (white over dark grey raised, the other way pressed).
  int c1 = 0;
  int c2 = 0;
  int valor = 2;       // the look state: 0 raised, 1 pressed, 2 flat
  int bandera = 0;     // set up without a click handler: a click answers kSi by itself
  boolean ya = false;  // placed by `ini`: a second `ini` keeps the first place, and a button
                       // not placed yet draws nothing
  boolean enable = true;
  char tag[100] = {};
  int inttag = 0;   // nonzero: the face is drawn without its bevel (a drop-down's entries)
  int inttag2 = 0;  // a second free tag, read by no widget: a drop-down's entries get its `index`
  int index;
  int fondo = 7;
  int color = 0;
  int fondok = 7;
  int colork = 0;
  char icon[14] = {};
  char caption_[100] = {};
  int iconpos_ = 0;
  int alto = 0;
  int ancho = 0;
  int tipo = 0;
  coordenada coord;
  manejador_click funcion = nullptr;
};
