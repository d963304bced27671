#include "texts/textos.h"

const Textos& textos() { return *kIdioma[0].textos; }
