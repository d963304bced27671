// A monkey for the whole program: random clicks, drags, held buttons and keys through the
// headless machine, for a stretch of virtual time, with the lists' rules checked after
// every step. The program is started again whenever it ends.
#pragma once

#include <cstdint>
#include <set>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "app/tipos_lista.h"

struct MonkeyReport {
  std::string failure;  // empty when nothing broke
  int sessions = 0;     // program runs started
  int dialogs = 0;      // list-kind dialogs opened
  long actions = 0;
  long checks = 0;
  std::set<std::pair<int, int>> kinds;  // (tipo, estilo) seen with nodes in the list
  int pieces_left = 0;                  // screen-piece files in the directory afterwards
  int nodes_leaked = 0;                 // nodes alive after the program was stopped
  int boxes_checked = 0;                // boxes whose covered screen was compared
  int emptied_checked = 0;              // emptied lists whose area was looked at
};

// Every kind of `clases` with each linking it lets the user choose (0 plain, 1 circular),
// in the order of the table: the (tipo, estilo) pairs the monkey sets out to play.
std::vector<std::pair<int, int>> kinds_and_linkings(
    std::span<const ClaseDeLista> clases = kClasesDeLista);

// Runs in the current directory, which must hold the program's pictures.
MonkeyReport run_monkey(uint32_t seed, int virtual_minutes);
