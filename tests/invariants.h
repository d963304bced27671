// The structural rules of the three lists, checked from outside. Each check answers ""
// when the list keeps its rules, or what it found broken.
#pragma once

#include <string>

#include "lists/dbllista.h"
#include "lists/lista.h"
#include "lists/pilalista.h"

std::string check_list(const LISTA& l);
std::string check_list(const DBLLISTA& l);
std::string check_list(const PILALISTA& l);

// Nodes reachable from a head along `sig`, each counted once.
int nodes_in(const NODO* head);
