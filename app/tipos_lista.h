// The list kinds and one table of what the program does with each: its name, its picture,
// its linking, and the operations of a turn (insert, take out, empty, free, walk). The rest
// of the program asks the entry of the turn's kind and never tests `tipo` itself, so a new
// kind is an enumerator, its entry and its list class.
#pragma once

#include <array>
#include <span>
#include <string_view>

#include "lists/nodo.h"
#include "services/textos.h"

// The list kinds, in the order of the list-kind dialog's entries; `tipo` holds one.
// `kTiposDeLista` is no kind but their number: the table's size follows it.
enum TipoLista : int { kSencilla, kDoble, kPilaCola, kTiposDeLista };

// How a kind's nodes are linked: plain or circular as the user picks in the dialog, or
// always circular (the dialog then greys the choice out).
enum class Enlace { kElegido, kSiempreCircular };

// How a kind's nodes are taken out: by clicking a taken letter's button again (its letter
// buttons toggle), or with a "Sacar" button that asks which end (its letters only add).
enum class Sacado { kPorLetra, kConSacar };

// How a kind's nodes link: to the next node only (the singly linked list), or to the
// next and the previous one.
enum class Enlaces { kSoloSiguiente, kSiguienteYAnterior };

// A field every entry must give: it has no default, so an entry that leaves one out does
// not compile (the operations, references to functions, have no default either).
template <class T>
struct Dado {
  constexpr Dado(T v) : valor(v) {}
  constexpr operator T() const { return valor; }
  T valor;
};

// One of the program's texts, by its place in `Textos`.
using CampoDeTextos = const char* Textos::*;

struct ClaseDeLista {
  Dado<TipoLista> tipo;        // its place in the table
  Dado<CampoDeTextos> nombre;  // its entry in the list-kind dialog
  Dado<const char*> dibujo;    // its picture on the panel
  Dado<const char*> clave;     // its name in what the machine tells the host ("sencilla")
  Dado<Enlace> enlace;
  Dado<Enlaces> enlaces;
  Dado<Sacado> sacado;
  // The list told in words (a host's captions, its screen reader), plain and circular.
  Dado<CampoDeTextos> relato;
  Dado<CampoDeTextos> relato_circular;
  // Sets the linking at the start of a turn, to the user's choice when it is chosen.
  void (&enlaza)(bool circular);
  // A new node for `letra` where the user clicked (a kind that places its nodes itself
  // ignores the point); false when none was made.
  bool (&inserta)(const char* letra, int x, int y);
  // Takes out the node of `letra` (Sacado::kPorLetra), or the end the user then asks for
  // (Sacado::kConSacar, `letra` unused).
  void (&saca)(const char* letra);
  // Whether the turn may end: its list holds no node.
  bool (&vacia)();
  // Frees every node (the way out of a program stopped from outside).
  void (&libera)();
  // Frees every node and gives the kind a list as a freshly started program has it (its
  // linking, focus and layout fields too).
  void (&reinicia)();
  // An arrow key (75 left, 77 right) walks the focus as the kind's rules say.
  void (&mueve_foco)(int tecla);
  // The list's first node, nullptr when it is empty.
  NODO* (&cabeza)();
};

// One entry per kind, in the order of `TipoLista`.
extern const std::array<ClaseDeLista, kTiposDeLista> kClasesDeLista;

inline const ClaseDeLista& clase_de_lista(TipoLista t) { return kClasesDeLista[t]; }
// The entry whose `clave` is `clave` in `clases`, nullptr when none is (for a host that
// reads the machine's events and wants a kind's name or linking).
const ClaseDeLista* clase_de_clave(std::string_view clave,
                                   std::span<const ClaseDeLista> clases = kClasesDeLista);
// The entry of the kind the user picked for this turn (`tipo`).
const ClaseDeLista& lista_del_turno();
