#include "toolkit/boton.h"

#include "services/graphics.h"

void colores_bisel(cboton& b) {
  switch (b.valor) {
    case 0:
      b.c1 = WHITE;
      b.c2 = DARKGRAY;
      break;
    case 1:
      b.c1 = DARKGRAY;
      b.c2 = WHITE;
      break;
    case 2:
      b.c1 = b.c2 = b.fondo;
      break;
    default:
      break;
  }
}

void boton::inicializar(int x, int y, int ancho_, int alto_, const char* texto, const char* icono) {
  ini(x, y, ancho_, alto_, texto, icono);
  actualizar();
}

void boton::inicializar(int x, int y, int ancho_, int alto_, const char* texto, const char* icono,
                        manejador_click apunt, manejador_boton mousemov) {
  mouse = mousemov;
  ini(x, y, ancho_, alto_, texto, icono, apunt);
  actualizar();
}

void boton::dibuja() {
  if (!ya) return;
  int x1 = coord.x1, y1 = coord.y1, x2 = coord.x2, y2 = coord.y2;
  setfillstyle(SOLID_FILL, fondo);
  bar(x1, y1, x2 - 1, y2 - 1);
  colores_bisel(*this);
  if (!inttag) {
    setcolor(c1);
    line(x1, y1, x1, y2);
    line(x1, y1, x2, y1);
    setcolor(c2);
    line(x2, y1, x2, y2);
    line(x1, y2, x2, y2);
  }
  dibu();
}

void boton::caption(const char* texto) {
  capti(texto);
  actualizar();
}

void boton::backcolor(int back) {
  backc(back);
  actualizar();
}

void boton::pulsado(int est) {
  pulsa(est);
  actualizar();
}

void boton::iconpos(int pos) {
  iconp(pos);
  actualizar();
}

int boton::mousemove() { return mouse ? mouse(*this) : 0; }

void boton::restore() {
  fondo = fondok;
  color = colork;
  pulsado(2);
}

void botoncir::inicializar(int x, int y, int ancho_, int alto_, int colorfoco, const char* texto,
                           const char* icono, manejador_click apunt, manejador_botoncir mousemov) {
  mouse = mousemov;
  colorfoquito = cfk = colorfoco;
  ini(x, y, ancho_, alto_, texto, icono, apunt);
  actualizar();
}

void botoncir::dibuja() {
  if (!ya) return;
  // The radii take fixed amounts off the size rather than halving it; a negative radius
  // draws with its magnitude.
  int cx = coord.x1 + ancho / 2, cy = coord.y1 + alto / 2;
  int rx = ancho - 60, ry = alto - 20;
  setfillstyle(SOLID_FILL, fondo);
  setlinestyle(SOLID_LINE, 0, 1);
  fillellipse(cx, cy, rx, ry);
  colores_bisel(*this);
  setcolor(c1);
  ellipse(cx, cy, 0, 180, rx, ry);
  setcolor(c2);
  ellipse(cx, cy, 180, 0, rx, ry);
  dibu();
  setfillstyle(SOLID_FILL, colorfoquito);
  setcolor(BLACK);
  fillellipse(coord.x1 + 15, coord.y1 + alto / 3, 5, 3);
  putpixel(coord.x1 + 12, coord.y1 + alto / 3, WHITE);
}

void botoncir::pulsado(int est) {
  pulsa(est);
  actualizar();
}

void botoncir::colorled(int col) {
  colorfoquito = col;
  actualizar();
}

int botoncir::mousemove() { return mouse ? mouse(*this) : 0; }

void botoncir::restore() {
  fondo = fondok;
  color = colork;
  colorfoquito = cfk;
  pulsado(2);
  colorled(colorfoquito);
}

char mousemove159(boton& me) {
  me.fondo = LIGHTBLUE;
  me.color = WHITE;
  me.pulsado(0);
  return 'a';
}

char default_boton_mouse_move(boton& me) {
  me.fondo = LIGHTGRAY;
  me.color = BLACK;
  me.pulsado(0);
  return 'a';
}
