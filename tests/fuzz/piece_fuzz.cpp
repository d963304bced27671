// A screen piece saved for one rectangle, its file replaced by anything behind the
// program's back, and painted back into any rectangle.
#include <cstdint>
#include <fstream>
#include <string>

#include "fuzz_machine.h"
#include "services/pedazos.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string file = fuzz_machine().path("combo.tmp");
  int l = take16(data, size) % 700, t = take16(data, size) % 520;
  int r = l + take16(data, size) % 200, b = t + take16(data, size) % 200;
  salvapedazo(0, 0, 9, 9, file.c_str());
  {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  }
  restaurapedazo(l, t, r, b, file.c_str());
  discard_piece(file.c_str());
  return 0;
}
