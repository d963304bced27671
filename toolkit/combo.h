// The drop-down list: a white box with the chosen entry and an arrow button; clicked, it
// opens a panel of entries under itself, lets the user pick one and puts the screen back.
#pragma once

#include "toolkit/boton.h"

class combo;
using manejador_combo = char (*)(combo& me);

// A drop-down list holds at most this many entries, and shows at most this many characters
// of each (its entries are fixed-size arrays): longer texts are cut, later entries dropped.
constexpr int kComboMaxEntradas = 10;
constexpr int kComboMaxLetras = 9;

class combo {
 public:
  combo();
  ~combo() { retira_boton(this); }
  combo(const combo&) = delete;
  combo& operator=(const combo&) = delete;

  void additem(const char* element);
  void inicializar(int x1, int y1, manejador_combo movermouse, int largo_, int ancho_,
                   int vdefault);
  void actualizar() { dibuja(); }
  void dibuja();
  void enabled(boolean value);
  void pulsado(int est);
  void forecolor(int num) { color = num; }
  void backcolor(int back) { fondo = back; }
  int mousemove() { return mouse ? mouse(*this) : 0; }
  void restore() { pulsado(2); }
  const char* hacer();

  int cuantos = 0;
  int largo = 0;
  int ancho = 0;
  boolean enable = true;
  char item[kComboMaxEntradas][kComboMaxLetras + 1] = {};
  boton miboton;
  manejador_combo mouse = nullptr;
  char tag[50] = {};
  int inttag = 0;   // a free tag, as a button's (no widget reads it)
  int activo = 0;   // the entry shown when the list is set up
  int inttag2 = 0;  // a second free tag (no widget reads it)
  int index = 0;
  int fondo = 7;
  int color = 0;
  int estado = 0;
  char caption[30] = {};
  coordenada coord;
  // The entry shown: `activo` at set-up, then the one picked; the dialog reads its choice
  // here rather than from the text.
  int elegido = 0;
};

char default_combo_mouse_move(combo& me);
const char* clickcombo(cboton& me);
