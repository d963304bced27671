// The headless harness's script parser on any text: it accepts or names the bad line, in
// one line without a control byte of the text.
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
    const std::string why = e.what();
    if (!why.starts_with("línea ")) __builtin_trap();
    for (const char c : why)
      if ((c >= 0 && c < 0x20) || c == 0x7f) __builtin_trap();
  }
  return 0;
}
