// The program-wide settings and lists.
#pragma once

#include "app/tipos_lista.h"
#include "lists/dbllista.h"
#include "lists/lista.h"
#include "lists/pilalista.h"

// The kind of the turn's lista_doble; written by the list-kind dialog.
extern TipoLista tipo;
// 0 plain, 1 circular linking.
extern int estilo;

extern DBLLISTA lista_doble;
extern LISTA lista_sencilla;
extern PILALISTA lista_pila_cola;

// 50 ms at a random pitch of 300-799 Hz, then 50 ms at 500 Hz.
void tono_de_paso();
