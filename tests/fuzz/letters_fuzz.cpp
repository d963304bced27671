// Letter files of any content, with any text, at any position.
#include <algorithm>
#include <cstdint>
#include <fstream>
#include <string>

#include "fuzz_machine.h"
#include "services/icons.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string file = fuzz_machine().path("fuzz.fcc");
  int x = take16(data, size) % 1000, y = take16(data, size) % 1000;
  size_t text_length = size ? data[0] % 64 : 0;
  if (size) {
    ++data;
    --size;
  }
  text_length = std::min(text_length, size);
  std::string text(reinterpret_cast<const char*>(data), text_length);
  text = text.c_str();  // the program's texts end at their first NUL
  data += text_length;
  size -= text_length;
  {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  }
  decir(x, y, text.c_str(), file.c_str());
  return 0;
}
