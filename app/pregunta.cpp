#include "app/pregunta.h"

#include <memory>

#include "app/globales.h"
#include "app/tipos_lista.h"
#include "services/graphics.h"
#include "services/pedazos.h"
#include "services/textos.h"
#include "toolkit/combo.h"
#include "toolkit/menu.h"
#include "toolkit/respuestas.h"
#include "toolkit/texto.h"
#include "toolkit/ventana.h"

namespace {
constexpr const char* kPieceFile = "ventana.tmp";
// The dialog's window (named apart from the C library's Bessel functions y0 and y1).
constexpr int kLeft = 100, kTop = 100, kRight = 480, kBottom = 220;

// The kind whose entry is chosen in the kind list (its entries are the table's, in order).
const ClaseDeLista& clase_elegida(const combo& lista, std::span<const ClaseDeLista> clases) {
  return clases[static_cast<size_t>(lista.elegido)];
}
}  // namespace

void pregunta(std::span<const ClaseDeLista> clases) {
  // Owned here and destroyed before returning; a stop from outside frees them too.
  auto opcion = std::make_unique<combo[]>(2);
  auto botonok = std::make_unique<boton[]>(1);
  char retorno[3];

  const Textos& t = textos();
  ScreenPiece debajo(kLeft, kTop, kRight, kBottom, kPieceFile);
  ventana(kLeft, kTop, kRight, kBottom, t.titulo_ventana);
  for (const ClaseDeLista& clase : clases) opcion[0].additem(t.*clase.nombre.valor);
  opcion[1].additem(t.sencillo);
  opcion[1].additem(t.circular);
  opcion[0].inicializar(120, 150, default_combo_mouse_move, 20, 100, 0);
  outtextxy(120, 125, t.como_lista);
  outtextxy(230, 150, t.tipo);
  opcion[1].inicializar(300, 150, default_combo_mouse_move, 20, 100, 0);
  outtextxy(410, 150, t.enlace);
  botonok[0].inicializar(220, 180, 120, 35, t.aceptar_lista, "chek1.icc", ok,
                         default_boton_mouse_move);

  do {
    copia_texto(retorno, menu(opcion.get(), 0, 1, 0, 7, 0));
    if (retorno[0] == kNada[0]) copia_texto(retorno, menu(botonok.get(), 0, 0, 0, 7, 0));
    opcion[1].enabled(clase_elegida(opcion[0], clases).enlace == Enlace::kElegido);
  } while (retorno[0] == kNada[0]);

  debajo.restore();
  // The entries stand in the order of the kinds and of the linkings.
  tipo = clase_elegida(opcion[0], clases).tipo;
  estilo = opcion[1].elegido;
  opcion.reset();
  botonok.reset();
}
