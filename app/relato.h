// What the lesson shows, told to the host as events, for those who cannot see the screen:
// the turn's list as it begins and after each change (its kind, linking and letters), and
// what the change was (a letter came in between two others, or went out).
#pragma once

#include <string>

#include "lists/nodo.h"

// The letters of the turn's list from its head, each once round a circular chain.
std::string letras_del_turno();
// Tells the host what the turn's list holds now.
void cuenta_lista();
// Tells the host how the turn's list changed since it held `antes` (nothing when it did
// not), and what it holds now.
void cuenta_cambio(const std::string& antes);
// Tells the host the node the figure stands on now, after an arrow key moved it.
void cuenta_figura(const NODO* foco);
