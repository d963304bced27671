#include "app/relato.h"

#include "app/globales.h"
#include "app/tipos_lista.h"
#include "pc/machine.h"

namespace {

// Whether the turn's list goes round: as the user picked, or always for its kind.
bool circular_del_turno() {
  const ClaseDeLista& clase = lista_del_turno();
  return clase.enlace == Enlace::kSiempreCircular || estilo != 0;
}

}  // namespace

std::string letras_del_turno() {
  std::string letras;
  NODO* cabeza = lista_del_turno().cabeza();
  for (NODO* n = cabeza; n; n = n->sig) {
    letras += n->info[0];
    if (n->sig == cabeza) break;
  }
  return letras;
}

void cuenta_lista() {
  pc::current().report(host::events::ListShown{lista_del_turno().clave.valor, circular_del_turno(),
                                               letras_del_turno()});
}

void cuenta_figura(const NODO* foco) {
  if (foco) pc::current().report(host::events::FigureAt{foco->info[0]});
}

void cuenta_cambio(const std::string& antes) {
  const std::string ahora = letras_del_turno();
  if (ahora == antes) return;
  // One node came in or went out; the chains agree up to where it was.
  size_t i = 0;
  while (i < antes.size() && i < ahora.size() && antes[i] == ahora[i]) ++i;
  if (ahora.size() > antes.size()) {
    pc::current().report(host::events::NodeIn{ahora[i], i > 0 ? ahora[i - 1] : '\0',
                                              i + 1 < ahora.size() ? ahora[i + 1] : '\0'});
  } else if (ahora.size() < antes.size()) {
    pc::current().report(host::events::NodeOut{antes[i]});
  }
  cuenta_lista();
}
