// The list-kind dialog: two drop-down lists and "Aceptar"; sets `tipo` and `estilo`.
#pragma once

#include <span>

#include "app/tipos_lista.h"

// Its kind list offers the entries of `clases`, in order.
void pregunta(std::span<const ClaseDeLista> clases = kClasesDeLista);
