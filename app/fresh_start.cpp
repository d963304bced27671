/*
 * Each kind's own `reinicia` frees its nodes before replacing its list; the settings all kinds
 * share follow here.
 */
#include "app/fresh_start.h"

#include "app/globales.h"
#include "app/tipos_lista.h"
#include "lists/nodo.h"
#include "toolkit/menu.h"
#include "toolkit/popup.h"

void start_program_afresh(std::span<const ClaseDeLista> clases) {
  for (const ClaseDeLista& clase : clases) clase.reinicia();
  tipo = kSencilla;
  estilo = 0;
  conta = 0;
  reinicia_reloj();
  fail_next_node_allocations(0);
}
