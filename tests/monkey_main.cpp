// monkey [--seed N] [--minutes M]: a long random session in the current directory (which
// must hold the program's pictures); prints what it did and exits non-zero on a failure.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "monkey.h"

int main(int argc, char** argv) {
  uint32_t seed = 1;
  int minutes = 120;
  for (int i = 1; i + 1 < argc; i += 2) {
    if (std::strcmp(argv[i], "--seed") == 0)
      seed = static_cast<uint32_t>(std::strtoul(argv[i + 1], nullptr, 10));
    if (std::strcmp(argv[i], "--minutes") == 0) minutes = std::atoi(argv[i + 1]);
  }
  MonkeyReport r = run_monkey(seed, minutes);
  std::printf("seed %u, %d virtual minutes: %d sessions, %d dialogs, %ld actions, %ld checks\n",
              seed, minutes, r.sessions, r.dialogs, r.actions, r.checks);
  for (auto [t, e] : r.kinds) std::printf("played tipo %d estilo %d\n", t, e);
  std::printf("boxes checked: %d, emptied lists checked: %d\n", r.boxes_checked, r.emptied_checked);
  std::printf("failure: %s\npieces left: %d\nnodes leaked: %d\n",
              r.failure.empty() ? "none" : r.failure.c_str(), r.pieces_left, r.nodes_leaked);
  return r.failure.empty() && r.pieces_left == 0 && r.nodes_leaked == 0 ? 0 : 1;
}
