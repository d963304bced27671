// The list kinds as the page tells them in words (its captions and screen reader): a kind
// by the key the program's account gives it ("list sencilla plain EHK"), named in one of the
// program's languages and with how its nodes are linked, from the program's own table of
// kinds and its texts, so that the page keeps no list of kinds of its own.
#include <emscripten.h>

#include <cstring>
#include <string>

#include "app/tipos_lista.h"
#include "generated/textos_tabla.h"
#include "pc/fonts.h"

namespace {

const Textos* texts_of(const char* language) {
  if (!language) return nullptr;
  for (const Idioma& i : kIdioma)
    if (std::strcmp(i.codigo, language) == 0) return i.textos;
  return nullptr;
}

}  // namespace

extern "C" {

// The list of kind `kind`, circular or not, told in language `language` ("es", "en"), in
// UTF-8: "Lista sencilla circular"; "" for a kind or a language the program does not have
// (valid until the next call).
EMSCRIPTEN_KEEPALIVE const char* web_kind_name(const char* kind, int circular,
                                               const char* language) {
  static std::string name;
  name.clear();
  const ClaseDeLista* c = kind ? clase_de_clave(kind) : nullptr;
  const Textos* t = texts_of(language);
  if (c && t) {
    const char* cp437 = t->*(circular ? c->relato_circular : c->relato).valor;
    for (; *cp437; ++cp437) name += fonts::utf8_from_cp437(static_cast<unsigned char>(*cp437));
  }
  return name.c_str();
}

// 1 when the nodes of kind `kind` link to the next one only (told "A → B"), else 0 (also
// to the one before, told "A ↔ B", or no such kind).
EMSCRIPTEN_KEEPALIVE int web_kind_one_way(const char* kind) {
  const ClaseDeLista* c = kind ? clase_de_clave(kind) : nullptr;
  return c && c->enlaces == Enlaces::kSoloSiguiente;
}
}
