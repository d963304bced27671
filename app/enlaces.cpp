#include "app/enlaces.h"

#include <filesystem>
#include <memory>

#include "app/globales.h"
#include "app/intro.h"
#include "app/pantalla_principal.h"
#include "generated/data_files.h"
#include "gfx/pantalla.h"

std::vector<std::string> missing_data_files() {
  std::vector<std::string> missing;
  auto check = [&](const char* name) {
    std::error_code ec;
    if (!std::filesystem::is_regular_file(name, ec)) missing.push_back(name);
  };
  for (const char* name : data_files::kPictures) check(name);
  check(data_files::kLetters);
  return missing;
}

namespace {
// A list turn ends only with its list empty; a program stopped from outside (a closed
// window, a signal) leaves mid-turn, and the nodes it holds are freed on the way out.
struct ListasLiberadas {
  ~ListasLiberadas() {
    list.liberar();
    list2.liberar();
    list3.liberar();
  }
};
}  // namespace

int enlaces_main() {
  ListasLiberadas listas_liberadas;
  pantalla grafica;
  peludo kupa(0, 260);
  intro(grafica, kupa);
  {
    boton panel;
    std::unique_ptr<botoncir[]> botones;
    pantalla_principal(panel, botones);
    botones.reset();
  }
  return 0;
}
