// The headless harness's script parser on any text: it accepts or names the bad line.
#include <cstdint>
#include <stdexcept>
#include <string>

#include "hosts/headless/script.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string text(reinterpret_cast<const char*>(data), size);
  try {
    headless::Script s = headless::parse_script(text);
    uint64_t last = 0;
    for (const auto& e : s.events) {
      if (e.at_us < last) __builtin_trap();  // events come in time order
      last = e.at_us;
    }
    if (s.end_us < last) __builtin_trap();
  } catch (const std::runtime_error& e) {
    if (std::string(e.what()).rfind("line ", 0) != 0) __builtin_trap();
  }
  return 0;
}
