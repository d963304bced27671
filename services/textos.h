// The program's texts, in code page 437, in the language in use. The tables are written
// in UTF-8 in texts/*.txt and converted when the program is built.
#pragma once

#include <string>
#include <string_view>

#include "generated/textos_tabla.h"

namespace pc {
class Machine;
}

// The texts of the language in use (Spanish unless another one was chosen).
const Textos& textos();

// The language of `machine`'s program, by its code ("es", "en"); false, and no change,
// for a language without a table.
bool elegir_idioma(pc::Machine& machine, std::string_view codigo);
// The code of the language in use.
const char* idioma_en_uso();

// The language a locale setting names ("en_GB.UTF-8", "es-MX", "en") when there is a
// table for it, else "".
std::string idioma_de_locale(std::string_view locale);

// Whether `codigo` is the code of a language there is a table for ("es", "en").
bool idioma_conocido(std::string_view codigo);
