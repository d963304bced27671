// Icon files of any content, drawn at any position.
#include <cstdint>
#include <fstream>
#include <string>

#include "fuzz_machine.h"
#include "services/icons.h"

// Takes x and y, each under 1000, from the input, writes bytes to a file and draws it; the inner
// block closes the stream before despliega_icono reads.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string file = fuzz_machine().path("fuzz.icc");
  int x = take16(data, size) % 1000, y = take16(data, size) % 1000;
  {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  }
  despliega_icono(x, y, file.c_str());
  return 0;
}
