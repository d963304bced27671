#include "app/enlaces.h"

#include <iterator>
#include <memory>

#include "app/intro.h"
#include "app/pantalla_principal.h"
#include "app/tipos_lista.h"
#include "generated/data_files.h"
#include "services/pantalla.h"

std::vector<std::string> data_file_names() {
  std::vector<std::string> names(std::begin(data_files::kPictures),
                                 std::end(data_files::kPictures));
  names.push_back(data_files::kLetters);
  return names;
}

namespace {
// A list turn ends only with its list empty; a program stopped from outside (a closed
// window, a signal) leaves mid-turn, and the nodes it holds are freed on the way out.
struct ListasLiberadas {
  ~ListasLiberadas() {
    for (const ClaseDeLista& clase : kClasesDeLista) clase.libera();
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
