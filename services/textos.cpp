/*
 * Finds the program's texts through a language index kept in the bound machine's state, so
 * machines can differ in language. elegir_idioma() sets the index and the lookups read it afresh.
 */
#include "services/textos.h"

#include <cstdlib>
#include <string>

#include "pc/machine.h"

namespace {

// The language of a machine's run, kept with it: a fresh machine speaks the default.
struct IdiomaEnUso {
  int indice = 0;
};

int indice_en_uso() {
  pc::Machine* machine = pc::bound();
  // With no machine bound, entry 0 of the table is used.
  return machine ? machine->state<IdiomaEnUso>().indice : 0;
}

}  // namespace

const Textos& textos() { return *kIdioma[indice_en_uso()].textos; }

const char* idioma_en_uso() { return kIdioma[indice_en_uso()].codigo; }

bool elegir_idioma(pc::Machine& machine, std::string_view codigo) {
  for (int i = 0; i < kIdiomas; ++i) {
    if (codigo == kIdioma[i].codigo) {
      machine.state<IdiomaEnUso>().indice = i;
      return true;
    }
  }
  return false;
}

std::string idioma_de_locale(std::string_view locale) {
  // Without a separator the search returns npos and substr keeps the whole name.
  const std::string_view code = locale.substr(0, locale.find_first_of("_-.@"));
  for (int i = 0; i < kIdiomas; ++i)
    if (code == kIdioma[i].codigo) return kIdioma[i].codigo;
  return "";
}

bool idioma_conocido(std::string_view codigo) { return idioma_de_locale(codigo) == codigo; }
