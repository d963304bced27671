// The rectangular button and the round button with its lamp, and the stock hover handlers.
#pragma once

#include <cstdint>

#include "toolkit/cboton.h"

class boton;
class botoncir;
using manejador_boton = char (*)(boton& me);
using manejador_botoncir = char (*)(botoncir& me);

// Bevel colours of a look state: raised, pressed, flat; other values keep the last ones.
void colores_bisel(cboton& b);

class boton : public cboton {
 public:
  void inicializar(int x, int y, int ancho_, int alto_, const char* texto, const char* icono);
  void inicializar(int x, int y, int ancho_, int alto_, const char* texto, const char* icono,
                   manejador_click apunt, manejador_boton mousemov);
  void dibuja();
  void actualizar() { dibuja(); }
  void caption(const char* texto);
  void backcolor(int back);
  void pulsado(int est);
  void iconpos(int pos);
  int mousemove();
  void restore();

  manejador_boton mouse = nullptr;
};

class botoncir : public cboton {
 public:
  void inicializar(int x, int y, int ancho_, int alto_, int colorfoco, const char* texto,
                   const char* icono, manejador_click apunt, manejador_botoncir mousemov);
  void dibuja();
  void actualizar() { dibuja(); }
  void pulsado(int est);
  void colorled(int col);
  int mousemove();
  void restore();

  int colorfoquito = 0;       // the lamp's colour now
  int colorfoco_inicial = 0;  // the lamp's colour it was set up with, which `restore` brings back
  manejador_botoncir mouse = nullptr;

 private:
  // What the face was drawn from, and the screen and moment it was drawn on: while they
  // are all unchanged, the screen shows exactly what a repaint would draw but the lamp.
  struct Dibujado {
    const void* maquina = nullptr;
    uint64_t generacion = 0, momento_us = 0;
    int contorno = -1;  // the colour the face's outline came in, where any of it shows
    int fondo = 0, c1 = 0, c2 = 0, color = 0, font = 0, tamano = 0, iconpos = 0;
    int ancho = 0, alto = 0;
    bool enable = false;
    coordenada coord;
    char caption[sizeof caption_] = {};
    char icono[sizeof icon] = {};
    bool operator==(const Dibujado&) const = default;
  };
  Dibujado dibujado_ahora() const;
  void pinta_luz();
  Dibujado ultimo;
};

// The hover look of a drop-down's open entries: white on light blue.
char combo_entry_mouse_move(boton& me);
char default_boton_mouse_move(boton& me);
