#include "app/globales.h"

#include "services/conio.h"
#include "services/paleta.h"

TipoLista tipo = kSencilla;
int estilo = 0;

DBLLISTA list;
LISTA list2;
PILALISTA list3;

void tono_de_paso() {
  sound(static_cast<unsigned>(random(500) + 300));
  delay(50);
  sound(500);
  delay(50);
  nosound();
}
