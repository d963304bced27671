// Handlers of the main screen's round buttons: a letter's click, "Sacar", and the hover.
#pragma once

#include "toolkit/boton.h"

const char* click(cboton& me);
const char* sacar(cboton& me);
char mousemove(botoncir& me);
