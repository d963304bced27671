// Tells a host that shows the list's code which line of an operation the program is on,
// and the nodes the line's pointers stand on. Nothing is made when no host shows the code.
#pragma once

#include <initializer_list>

#include "lists/nodo.h"

// A local pointer of the code, by its name there ("p") and the node it stands on.
struct Apunta {
  const char* nombre;
  const NODO* nodo;
};

void linea(const char* operacion, int numero, std::initializer_list<Apunta> punteros = {});
