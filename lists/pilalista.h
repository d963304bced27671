// The stack and queue list: letters appended in the order given, laid out by the list
// along a serpentine of rows, taken out from the newest end (stack) or the head (queue).
// A circular doubly linked list whose head is the oldest node.
#pragma once

#include <cstdint>

#include "lists/nodo.h"
#include "toolkit/cboton.h"

class PILALISTA {
 public:
  PILALISTA() {
    limpiar();
    circular = true;
    xx = 30;
    yy = 96;
    bandera = 0;
  }
  int vacia() const { return cabezera == nullptr ? 1 : 0; }
  void actualizar();
  void limpiar() { cabezera = nullptr; }
  // Appends a node at the list's own place for it and answers true. A full list (every
  // place of the serpentine taken) says so and takes nothing; a node that cannot be
  // allocated leaves the list and its layout as they were. Both answer false.
  bool insertar(const char* x);
  static constexpr int kMaxNodos = 37;  // the places of the serpentine
  // `pila` non-zero takes the newest node, 0 the head. Answers the text or "\n".
  const char* sacar(int pila);
  // Frees every node (the way out of a program stopped from outside).
  void liberar();

  NODO* cabezera = nullptr;
  boolean circular = true;
  boolean ultimo = false;
  int16_t xx = 30;
  int16_t yy = 96;
  int16_t bandera = 0;
};
