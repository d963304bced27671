// enlaces: the program in a window.
#include <cstdio>
#include <string>

#include "app/enlaces.h"
#include "gfx/host/sdl/sdl_host.h"
#include "gfx/pc/machine.h"
#include "gfx/pedazos.h"

int main(int, char**) {
  sdl::SdlHost host;
  std::string error;
  if (!host.open(error)) {
    std::fprintf(stderr, "enlaces: cannot open a window (no display?): %s\n", error.c_str());
    return 1;
  }
  pc::Machine machine(host);
  pc::bind(&machine);
  int code;
  try {
    code = enlaces_main();
  } catch (const host::Stop& stop) {
    code = stop.exit_code;
  }
  machine.nosound();
  discard_all_pieces();
  pc::bind(nullptr);
  return code;
}
