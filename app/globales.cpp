/*
 * Defines the settings and the three lists that the dialog, handlers and table operations share.
 */
#include "app/globales.h"

#include "services/conio.h"
#include "services/paleta.h"

TipoLista tipo = kSencilla;
int estilo = 0;

DBLLISTA lista_doble;
LISTA lista_sencilla;
PILALISTA lista_pila_cola;

void tono_de_paso() {
  sound(static_cast<unsigned>(random(500) + 300));
  delay(50);
  sound(500);
  delay(50);
  nosound();
}
