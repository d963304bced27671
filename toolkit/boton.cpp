#include "toolkit/boton.h"

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <map>
#include <optional>
#include <utility>

#include "pc/machine.h"
#include "services/graphics.h"
#include "services/shape_stamp.h"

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
      // With both edges in the face's colour the bevel disappears.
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
  // Stored outside ini, which returns early on a button already set up: a second call still
  // replaces the handlers, while place and texts stay.
  mouse = mousemov;
  ini(x, y, ancho_, alto_, texto, icono, apunt);
  actualizar();
}

void boton::dibuja() {
  if (!ya) return;
  int x1 = coord.x1, y1 = coord.y1, x2 = coord.x2, y2 = coord.y2;
  setfillstyle(SOLID_FILL, fondo);
  // The fill stops one pixel short of x2 and y2, where the right and bottom bevel lines go.
  bar(x1, y1, x2 - 1, y2 - 1);
  colores_bisel(*this);
  // A nonzero inttag leaves the bevel out; the combo's list entries use this.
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
  // The colours go back first, because pulsado is what redraws.
  fondo = fondok;
  color = colork;
  pulsado(2);
}

void botoncir::inicializar(int x, int y, int ancho_, int alto_, int colorfoco, const char* texto,
                           const char* icono, manejador_click apunt, manejador_botoncir mousemov) {
  mouse = mousemov;
  colorfoquito = colorfoco_inicial = colorfoco;
  ini(x, y, ancho_, alto_, texto, icono, apunt);
  actualizar();
}

namespace {

// The face's layers: the fill, fillellipse's outline (in the colour that was current), the
// upper and the lower arc of the bevel.
enum CapaCara { kRelleno, kContorno, kArriba, kAbajo };
// The lamp's: its fill, its black outline, the white glint.
enum CapaLuz { kLuz, kBorde, kBrillo };

// The faces of the round buttons by radii, and the lamp, recorded once for the run.
struct CarasRedondas {
  std::map<std::pair<int, int>, ShapeStamp> caras;
  std::optional<ShapeStamp> luz;
};

const ShapeStamp& cara(int rx, int ry) {
  auto& caras = pc::current().state<CarasRedondas>().caras;
  auto [at, made] = caras.try_emplace({rx, ry});
  if (made) {
    ShapeStamp& s = at->second;
    s.fill_ellipse(rx, ry, kRelleno);
    s.arc(0, 360, rx, ry, kContorno);
    s.arc(0, 180, rx, ry, kArriba);
    s.arc(180, 0, rx, ry, kAbajo);
    s.finish();
  }
  return at->second;
}

// The lamp: fillellipse with radii 5 and 3 and a white pixel 3 to the left of its centre.
const ShapeStamp& luz() {
  std::optional<ShapeStamp>& luz = pc::current().state<CarasRedondas>().luz;
  if (!luz) {
    luz.emplace();
    luz->fill_ellipse(5, 3, kLuz);
    luz->arc(0, 360, 5, 3, kBorde);
    luz->pixel(-3, 0, kBrillo);
    luz->finish();
  }
  return *luz;
}

}  // namespace

// The face this button would draw now, on the present screen at the present moment.
botoncir::Dibujado botoncir::dibujado_ahora() const {
  pc::Machine& machine = pc::current();
  Dibujado d;
  d.maquina = &machine;
  d.generacion = machine.vga.generation();
  d.momento_us = machine.host().now_us();
  const int rx = std::abs(ancho - 60), ry = std::abs(alto - 20);
  d.contorno = cara(rx, ry).shows(kContorno) ? getcolor() : -1;
  d.fondo = fondo;
  d.c1 = c1;
  d.c2 = c2;
  d.color = color;
  d.font = font;
  d.tamano = tamano;
  d.iconpos = iconpos_;
  d.ancho = ancho;
  d.alto = alto;
  d.enable = enable;
  d.coord = coord;
  std::memcpy(d.caption, caption_, sizeof d.caption);
  std::memcpy(d.icono, icon, sizeof d.icono);
  return d;
}

void botoncir::dibuja() {
  if (!ya) return;
  // The radii take fixed amounts off the size rather than halving it; a negative radius
  // draws with its magnitude.
  int cx = coord.x1 + ancho / 2, cy = coord.y1 + alto / 2;
  int rx = ancho - 60, ry = alto - 20;
  setfillstyle(SOLID_FILL, fondo);
  setlinestyle(SOLID_LINE, 0, 1);
  colores_bisel(*this);
  const Dibujado antes = dibujado_ahora();
  const int capas[] = {fondo, getcolor(), c1, c2};
  cara(std::abs(rx), std::abs(ry)).paint(cx, cy, capas);
  dibu();
  pinta_luz();
  ultimo = antes;
  ultimo.generacion = pc::current().vga.generation();
}

void botoncir::pinta_luz() {
  setfillstyle(SOLID_FILL, colorfoquito);
  setcolor(BLACK);
  const int capas[] = {colorfoquito, BLACK, WHITE};
  luz().paint(coord.x1 + 15, coord.y1 + alto / 3, capas);
}

void botoncir::pulsado(int est) {
  pulsa(est);
  actualizar();
}

void botoncir::colorled(int col) {
  colorfoquito = col;
  if (!ya) return;
  // When the screen still holds this button as it last drew it (nothing drawn since, no
  // time gone by, the same face to draw), a whole repaint would change the lamp alone:
  // paint only that, leaving the drawing settings as the repaint leaves them.
  colores_bisel(*this);
  if (dibujado_ahora() != ultimo) {
    dibuja();
    return;
  }
  settextstyle(font, HORIZ_DIR, tamano);
  pinta_luz();
  ultimo.generacion = pc::current().vga.generation();
}

int botoncir::mousemove() { return mouse ? mouse(*this) : 0; }

void botoncir::restore() {
  fondo = fondok;
  color = colork;
  colorfoquito = colorfoco_inicial;
  pulsado(2);
  colorled(colorfoquito);
}

char combo_entry_mouse_move(boton& me) {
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
