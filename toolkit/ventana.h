// The framed window and the modal message box with its stock handlers.
#pragma once

#include "toolkit/boton.h"

void ventana(int x1, int y1, int x2, int y2, const char* titulo);

// Kinds: 0 a notice with "  ACEPTAR"; 1 a question with the buttons texto1 and texto2;
// 2 an error with "  ACEPTAR" and "  Detalles". Answers "s" for the first button, "c" or
// "d" for the second; a key closes it with "n" for Enter and "s" for any other key. The
// answer stays readable until the next message box.
const char* message(int left, int top, int ancho, int alto, const char* linetext1,
                    const char* linetext2, const char* titulo, int tipo, const char* texto1,
                    const char* texto2);

const char* ok(cboton& me);
const char* cancel(cboton& me);
const char* detalle(cboton& me);
char defaultmousemove(boton& me);
