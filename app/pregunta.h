// The list-kind dialog: two drop-down lists and "Aceptar"; sets `tipo` and `estilo`.
#pragma once

void pregunta();
