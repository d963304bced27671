// Bounded copies into the toolkit's fixed text fields: a longer text is cut, never
// written past the field.
#pragma once

#include <cstddef>
#include <cstring>

template <size_t N>
void copia_texto(char (&destino)[N], const char* origen) {
  size_t largo = origen ? strnlen(origen, N - 1) : 0;
  if (largo) std::memcpy(destino, origen, largo);
  destino[largo] = '\0';
}
