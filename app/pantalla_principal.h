// The main screen: built once, then list turns until the user wants no other list.
#pragma once

#include <memory>

#include "toolkit/boton.h"

constexpr int kLetterButtons = 26;
constexpr int kSacarButton = 26;

void pantalla_principal(boton& panel, std::unique_ptr<botoncir[]>& botones);

// Acts on one key of a turn's poll loop (ESC, the arrows); answers true when the turn ends.
bool tecla(int teclazo);
