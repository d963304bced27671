// The sorted singly linked list, plain or circular. Nodes stay where they were placed;
// the chain runs in letter order; removal walks the figure from the head to the letter.
#pragma once

#include "lists/nodo.h"
#include "toolkit/cboton.h"

class LISTA {
 public:
  LISTA() { limpiar(); }
  void circle(boolean resp) { circular = resp; }
  void limpiar() { cabezera = nullptr; }
  void actualizar();
  // A node that cannot be allocated leaves the list as it was, draws nothing and answers
  // false.
  bool insertar(const char* x, int xx, int yy);
  // Answers the removed text, or "\n" when nothing was removed.
  const char* sacar(const char* elemento);
  // Frees every node (the way out of a program stopped from outside).
  void liberar();

  boolean circular = false;
  boolean ultimo = false;
  NODO* cabezera = nullptr;
  NODO* focus = nullptr;
};

// The node before which the letter `c` goes in a sorted chain: nullptr when it becomes the
// new head, else the last node whose letter is not greater than `c`. The walk tells its
// lines as those of `operacion`, where `n` is the new node.
NODO* predecesor_ordenado(NODO* cabezera, unsigned char c, const char* operacion, const NODO* n);
