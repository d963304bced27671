/*
 * Creates, draws and destroys the nodes the lists share, and paints the list area around them.
 * Creation shows only the bare picture; the letter and links appear when dibuja_cadena calls
 * actualizar on each node, normally after limpia_area_lista has cleared the area. Chain walks
 * accept both a null end and a return to the head.
 */
#include "lists/nodo.h"

#include <cstdio>
#include <new>

#include "services/drawn_once.h"
#include "services/graphics.h"
#include "services/icons.h"
#include "services/pedazos.h"
#include "services/textos.h"
#include "toolkit/ventana.h"

int NODO::vivos = 0;

NODO::NODO(int a, int b, int type)
    : posx(static_cast<int16_t>(a)),
      posy(static_cast<int16_t>(b)),
      tipo(static_cast<int16_t>(type)) {
  sig = nullptr;
  ant = nullptr;
  info[0] = '*';
  info[1] = '\0';
  ++vivos;
  setcolor(WHITE);
  despliega_icono(posx, posy, "nodo.icc");
}

NODO::~NODO() {
  --vivos;
  // The bar reaches past the node over the ground pictures on both sides and can blot out a close
  // neighbour, so a removal deletes before it redraws.
  setfillstyle(CLOSE_DOT_FILL, BLUE);
  bar(posx - 35, posy, posx + 70, posy + 50);
}

namespace {
int g_failing_allocations = 0;
}  // namespace

void fail_next_node_allocations(int count) { g_failing_allocations = count; }

NODO* crea_nodo(const char* x, int a, int b, int type) {
  // Simulated failures are used up one per call, before a node is constructed or drawn.
  if (g_failing_allocations > 0) {
    --g_failing_allocations;
    return nullptr;
  }
  NODO* n = new (std::nothrow) NODO(a, b, type);
  // The constructor's terminator in info[1] stays, so info remains a string that the searches can
  // compare.
  if (n) n->info[0] = x[0];
  return n;
}

void NODO::actualizar() {
  setfillstyle(CLOSE_DOT_FILL, BLUE);
  bar(posx, posy, posx + 34, posy + 50);
  despliega_icono(posx, posy, "nodo.icc");
  settextstyle(SMALL_FONT, HORIZ_DIR, 4);
  setcolor(BLACK);
  outtextxy(posx + 9, posy + 8, info);
  setcolor(WHITE);
  char label[10];
  // The 16-bit cast limits the label to four hex digits, so it fits: 80 gives 0x50h and -16 gives
  // 0xfff0h.
  std::snprintf(label, sizeof label, "0x%xh", static_cast<unsigned>(static_cast<uint16_t>(posx)));
  outtextxy(posx, posy + 35, label);
  setcolor(RED);
  if (ant)
    line(posx, posy + 5, ant->posx + 32, ant->posy + 5);
  else if (tipo != 0)
    despliega_icono(posx - 32, posy, "tierra1.icc");
  setcolor(LIGHTBLUE);
  if (sig)
    line(posx + 32, posy + 20, sig->posx, sig->posy + 20);
  else
    despliega_icono(posx + 32, posy, "tierra2.icc");
}

void libera_cadena(NODO*& cabezera) {
  NODO* q = cabezera;
  while (q) {
    // The link is read before its node is deleted; a link back to the head ends a circle just as
    // null ends a plain chain.
    NODO* next = q->sig == cabezera ? nullptr : q->sig;
    delete q;
    q = next;
  }
  cabezera = nullptr;
}

void punta(int x, int y, int dir) {
  int d = dir ? 5 : -5;
  line(x, y, x + d, y - 5);
  line(x, y, x + d, y + 5);
}

namespace {
// The dotted blue backdrop and its fan of lines, which lie inside it.
void pinta_fondo_lista() {
  setfillstyle(CLOSE_DOT_FILL, BLUE);
  bar(kAreaLeft, kAreaTop, kAreaRight, kAreaBottom);
  azulillo(0);
}
}  // namespace

void limpia_area_lista() {
  drawn_once(kAreaLeft, kAreaTop, kAreaRight, kAreaBottom, pinta_fondo_lista);
  // The settings the backdrop's drawing leaves, however it was painted.
  setfillstyle(CLOSE_DOT_FILL, BLUE);
  setcolor(BLUE);
}

void dibuja_cadena(NODO* cabezera) {
  NODO* q = cabezera;
  // The head is drawn before any test, so it must not be null; callers return early on an empty
  // list.
  do {
    q->actualizar();
    q = q->sig;
  } while (q && q != cabezera);
  despliega_icono(cabezera->posx - 32, cabezera->posy - 32, "head.icc");
}

void mensaje_no_existe() {
  const Textos& t = textos();
  message(100, 100, 320, 150, t.no_existe, t.no_existe_2, t.empresa, 1, t.aceptar, t.cancelar);
}

void mensaje_lista_llena() {
  const Textos& t = textos();
  message(150, 150, 300, 150, t.llena, t.llena_2, t.atencion, 0, t.aceptar, t.cancelar);
}
