// The list of the turn: the one place that looks at which kind the user picked (`tipo`)
// and hands each operation of a turn to that list.
#pragma once

// The list kinds, as `tipo` holds them.
enum TipoLista : int { kSencilla = 0, kDoble = 1, kPilaCola = 2 };

namespace lista_actual {

// The kind's picture on the panel.
const char* dibujo();
// Sets the linking of the sorted lists (plain or circular) at the start of a turn.
void enlaza(bool circular);
// Whether the turn may end: its list holds no node.
bool vacia();
// Whether a letter button takes its letter out again when clicked a second time (the
// sorted lists); in the stack and queue list letters are only pushed.
bool letras_conmutan();
// A new node for `letra` where the user clicked; false when none could be made.
bool inserta(const char* letra, int x, int y);
// Takes `letra` out of a sorted list.
void saca(const char* letra);
// An arrow key (75 left, 77 right) moves the focus as the kind's rules say.
void mueve_foco(int tecla);

}  // namespace lista_actual
