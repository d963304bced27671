#include "app/fresh_start.h"

#include "app/globales.h"
#include "app/tipos_lista.h"
#include "lists/nodo.h"
#include "toolkit/menu.h"
#include "toolkit/popup.h"

void start_program_afresh() {
  for (const ClaseDeLista& clase : kClasesDeLista) clase.libera();
  list = DBLLISTA();
  list2 = LISTA();
  list3 = PILALISTA();
  tipo = kSencilla;
  estilo = 0;
  conta = 0;
  reinicia_reloj();
  fail_next_node_allocations(0);
}
