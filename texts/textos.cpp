#include "texts/textos.h"

#include <cstdlib>
#include <string>

#include "gfx/pc/machine.h"

namespace {

// The language of a machine's run, kept with it: a fresh machine speaks the default.
struct IdiomaEnUso {
  int indice = 0;
};

int indice_en_uso() {
  pc::Machine* machine = pc::bound();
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
  const std::string_view code = locale.substr(0, locale.find_first_of("_-.@"));
  for (int i = 0; i < kIdiomas; ++i)
    if (code == kIdioma[i].codigo) return kIdioma[i].codigo;
  return "";
}

std::string idioma_del_entorno() {
  // LANGUAGE is a list of preferences; the C locale means no language at all.
  for (const char* variable : {"LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG"}) {
    const char* value = std::getenv(variable);
    if (!value || !*value) continue;
    std::string_view list = value;
    if (list == "C" || list == "POSIX" || list.starts_with("C.")) return "";
    for (size_t start = 0; start <= list.size();) {
      size_t end = std::min(list.find(':', start), list.size());
      std::string found = idioma_de_locale(list.substr(start, end - start));
      if (!found.empty()) return found;
      start = end + 1;
    }
    if (std::string_view(variable) != "LANGUAGE") return "";  // the first one set decides
  }
  return "";
}
