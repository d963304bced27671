// The program's texts, in code page 437, in the language in use. The tables are written
// in UTF-8 in texts/*.txt and converted when the program is built.
#pragma once

#include "generated/textos_tabla.h"

// The texts of the language in use (Spanish unless another one was chosen).
const Textos& textos();
