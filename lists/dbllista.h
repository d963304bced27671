// The sorted doubly linked list, plain or circular. The points the user clicks form a path
// of slots, and the list always lies along that path in letter order. Removal searches
// from the focus.
#pragma once

#include <cstdint>

#include "lists/nodo.h"
#include "toolkit/cboton.h"

class DBLLISTA {
 public:
  DBLLISTA() { limpiar(); }
  // `paonde`: the direction of the last focus move, 1 right, 0 left (picks the figure).
  void actualizar(int paonde);
  void circle(boolean resp) { circular = resp; }
  void limpiar() { cabezera = nullptr; }
  // A node that cannot be allocated leaves the list as it was, draws nothing and answers
  // false.
  bool insertar(const char* x, int xx, int yy);
  const char* sacar(const char* elemento);
  // Frees every node (the way out of a program stopped from outside).
  void liberar();

  NODO* cabezera = nullptr;
  boolean circular = false;
  boolean ultimo = false;
  NODO* focus = nullptr;
};
