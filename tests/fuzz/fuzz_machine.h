// A headless machine bound once for a fuzz target, with a scratch directory of its own.
#pragma once

#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <string>

#include "hosts/headless/headless_host.h"
#include "pc/machine.h"
#include "services/graphics.h"

struct FuzzMachine {
  FuzzMachine() : machine(host) {
    // Under $TMPDIR, which tests/fuzz/run.sh points at a folder it removes at the end
    // (libFuzzer leaves without running destructors).
    const char* tmp = std::getenv("TMPDIR");
    std::string tmpl = std::string(tmp && *tmp ? tmp : "/tmp") + "/trivanta-fuzz-XXXXXX";
    if (!mkdtemp(tmpl.data())) std::abort();
    dir = tmpl;
    host.set_grace_ms(2000000000);
    pc::bind(&machine);
    int driver = DETECT, mode = 0;
    initgraph(&driver, &mode, "");
  }
  // A file of the target's own directory (the fuzzer's paths are relative to the start one).
  std::string path(const char* name) const { return dir + "/" + name; }

  headless::HeadlessHost host;
  pc::Machine machine;
  std::string dir;
};

inline FuzzMachine& fuzz_machine() {
  static FuzzMachine m;
  return m;
}

// Reads a little-endian 16-bit signed value from the front of the input, or 0.
inline int take16(const uint8_t*& data, size_t& size) {
  if (size < 2) return 0;
  int v = static_cast<int16_t>(data[0] | (data[1] << 8));
  data += 2;
  size -= 2;
  return v;
}
