/*
 * Resets the global lists, settings and clock between tests, calling liberar() on each list before
 * assigning a new one.
 */
#include "program_globals.h"

#include "app/globales.h"
#include "lists/nodo.h"
#include "toolkit/menu.h"
#include "toolkit/popup.h"

void start_program_globals_afresh() {
  list.liberar();
  list2.liberar();
  list3.liberar();
  list = DBLLISTA();
  list2 = LISTA();
  list3 = PILALISTA();
  tipo = 0;
  estilo = 0;
  conta = 0;
  reinicia_reloj();
  fail_next_node_allocations(0);
}
