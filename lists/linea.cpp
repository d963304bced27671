/*
 * Reports a code line with the letters under its pointers; null ones are left out, and the others
 * must name live nodes.
 */
#include "lists/linea.h"

#include "pc/machine.h"

void linea(const char* operacion, int numero, std::initializer_list<Apunta> punteros) {
  pc::Machine& machine = pc::current();
  if (!machine.wants_code()) return;
  host::events::Code code{operacion, numero, {}};
  for (const Apunta& apunta : punteros)
    if (apunta.nodo) code.pointers.push_back({apunta.nombre, apunta.nodo->info[0]});
  machine.report(code);
}
