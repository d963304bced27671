#include "lists/pilalista.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <utility>
#include <vector>

#include "lists/linea.h"

void PILALISTA::actualizar() {
  limpia_area_lista();
  if (!cabezera) return;
  dibuja_cadena(cabezera);
}

namespace {

constexpr int kFirstX = 80, kLastX = 560, kStepX = 80;
constexpr int kScreenWidth = 640, kNodeWidth = 80;  // a node's place, label included
constexpr int kFirstY = 96, kStepY = 50, kWrapY = 375;

// The places of the serpentine, in order: 7 on the first row, 6 on each of the five
// others, each row starting one step back from where the previous one turned.
std::vector<std::pair<int, int>> serpentine() {
  std::vector<std::pair<int, int>> slots;
  for (int x = kFirstX; x <= kLastX; x += kStepX) slots.emplace_back(x, kFirstY);
  for (int row = 1; kFirstY + row * kStepY <= kWrapY; ++row) {
    int y = kFirstY + row * kStepY;
    if (row % 2 == 1)
      for (int x = kLastX - kStepX; x >= kFirstX; x -= kStepX) slots.emplace_back(x, y);
    else
      for (int x = kFirstX + kStepX; x <= kLastX; x += kStepX) slots.emplace_back(x, y);
  }
  return slots;
}

// The next node of the circle after q, or nullptr once round.
NODO* siguiente(NODO* cabezera, NODO* q) { return q->sig == cabezera ? nullptr : q->sig; }

bool taken(NODO* cabezera, int x, int y) {
  for (NODO* q = cabezera; q; q = siguiente(cabezera, q))
    if (q->posx == x && q->posy == y) return true;
  return false;
}

int count(NODO* cabezera) {
  int n = 0;
  for (NODO* q = cabezera; q; q = siguiente(cabezera, q)) ++n;
  return n;
}

}  // namespace

bool PILALISTA::insertar(const char* x) {
  const char* op = "pila-cola-meter";
  linea(op, 1);
  // Every node has a place of its own on the screen: a full serpentine takes no more.
  if (count(cabezera) >= kMaxNodos) {
    mensaje_lista_llena();
    return false;
  }
  int nx = xx, ny = yy, nb = bandera;
  if (!cabezera) {
    nx = 80;
    ny = 96;
    nb = 0;
  } else {
    // The row changes look at the x of the node made last; the step starts from the
    // newest node's own place.
    if (nx > 500 && nb == 0) {
      ny += 50;
      nb = 1;
    }
    if (nx < 90 && nb != 0) {
      ny += 50;
      nb = 0;
    }
    if (ny > 375) ny = 96;
    NODO* newest = cabezera->ant;
    nx = nb == 0 ? newest->posx + 80 : newest->posx - 80;
    // After removals the node made last may not be the newest: a step that would leave
    // the screen then turns into the next row, as the row change would have done. A step
    // short of the serpentine's ends (to x 0) is still on the screen and stays.
    if (nx < 0 || nx + kNodeWidth > kScreenWidth) {
      ny = ny + kStepY > kWrapY ? kFirstY : ny + kStepY;
      nb = nx > kLastX ? 1 : 0;  // turning back from the right end runs leftwards
      nx = nb == 0 ? newest->posx + kStepX : newest->posx - kStepX;
    }
    // A place still held by an older node (the rows wrapped round onto it): the next free
    // place along the serpentine.
    if (taken(cabezera, nx, ny)) {
      static const std::vector<std::pair<int, int>> slots = serpentine();
      auto here = std::find(slots.begin(), slots.end(), std::pair{nx, ny});
      size_t start = here == slots.end() ? 0 : static_cast<size_t>(here - slots.begin());
      for (size_t k = 1; k <= slots.size(); ++k) {
        auto [sx, sy] = slots[(start + k) % slots.size()];
        if (taken(cabezera, sx, sy)) continue;
        nx = sx;
        ny = sy;
        nb = (sy - kFirstY) / kStepY % 2;
        break;
      }
    }
  }
  NODO* n = crea_nodo(x, nx, ny, 1);
  if (!n) return false;
  xx = static_cast<int16_t>(nx);
  yy = static_cast<int16_t>(ny);
  bandera = static_cast<int16_t>(nb);
  NODO* u = nullptr;  // the newest node until now
  auto dice = [&](int numero) { linea(op, numero, {{"n", n}, {"u", u}}); };
  dice(2);
  dice(3);
  if (!cabezera) {
    n->sig = n;
    dice(4);
    n->ant = n;
    dice(5);
    cabezera = n;
    dice(6);
  } else {
    u = cabezera->ant;
    dice(8);
    u->sig = n;
    dice(9);
    n->sig = cabezera;
    dice(10);
    n->ant = u;
    dice(11);
    cabezera->ant = n;
    dice(12);
  }
  actualizar();
  return true;
}

const char* PILALISTA::sacar(int pila) {
  static char resultado[2];
  const char* op = pila ? "pila-sacar" : "cola-sacar";
  NODO* t = nullptr;
  auto dice = [&](int numero) { linea(op, numero, {{"t", t}}); };
  dice(1);
  if (!cabezera) {
    mensaje_no_existe();
    return "\n";
  }
  t = pila ? cabezera->ant : cabezera;
  dice(2);
  std::memcpy(resultado, t->info, sizeof resultado);
  dice(3);
  if (t->sig == t) {
    cabezera = nullptr;
    dice(4);
  } else {
    t->ant->sig = t->sig;
    dice(6);
    t->sig->ant = t->ant;
    dice(7);
    if (t == cabezera) {
      cabezera = t->sig;
      dice(8);
    }
  }
  delete t;
  t = nullptr;
  dice(pila ? 9 : 10);
  actualizar();
  return resultado;
}

void PILALISTA::liberar() { libera_cadena(cabezera); }
