// A list kind of the tests' own, for a scratch copy of the table of list kinds: it takes
// the doubly linked list's operations, with the name and the reset the test gives it.
#pragma once

#include "app/tipos_lista.h"

inline ClaseDeLista scratch_kind(CampoDeTextos nombre, void (&reinicia)()) {
  const ClaseDeLista& doble = clase_de_lista(kDoble);
  return {
      .tipo = kTiposDeLista,
      .nombre = nombre,
      .dibujo = "doble.icc",
      .clave = "scratch",
      .enlace = Enlace::kElegido,
      .enlaces = Enlaces::kSiguienteYAnterior,
      .sacado = Sacado::kPorLetra,
      .relato = nombre,
      .relato_circular = nombre,
      .enlaza = doble.enlaza,
      .inserta = doble.inserta,
      .saca = doble.saca,
      .vacia = doble.vacia,
      .libera = doble.libera,
      .reinicia = reinicia,
      .mueve_foco = doble.mueve_foco,
      .cabeza = doble.cabeza,
  };
}
