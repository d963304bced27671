// enlaces-headless --script FILE [--log FILE] [--grace MS]
//
// Runs the program in the current directory on a virtual clock, driven by a script.
// Exit code: the program's own, 2 for a bad command line or script, 3 when the program
// had not ended by the end of the script and the grace time.
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iostream>
#include <sstream>
#include <stdexcept>
#include <string>

#include "app/enlaces.h"
#include "gfx/host/headless/headless_host.h"
#include "gfx/pc/machine.h"
#include "gfx/host/run_program.h"

namespace {

int usage() {
  std::fprintf(stderr, "usage: enlaces-headless --script FILE [--log FILE] [--grace MS]\n");
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  std::string script_path, log_path;
  int grace_ms = 2000;
  for (int i = 1; i < argc; ++i) {
    std::string a = argv[i];
    if (i + 1 >= argc) return usage();
    if (a == "--script") {
      script_path = argv[++i];
    } else if (a == "--log") {
      log_path = argv[++i];
    } else if (a == "--grace") {
      try {
        grace_ms = std::stoi(argv[++i]);
      } catch (const std::exception&) {
        return usage();
      }
      if (grace_ms < 0) return usage();
    } else {
      return usage();
    }
  }
  if (script_path.empty()) return usage();

  std::ifstream in(script_path);
  if (!in) {
    std::fprintf(stderr, "enlaces-headless: cannot read %s\n", script_path.c_str());
    return 2;
  }
  std::stringstream text;
  text << in.rdbuf();

  headless::HeadlessHost host;
  try {
    host.add_script(text.str());
  } catch (const std::runtime_error& e) {
    std::fprintf(stderr, "enlaces-headless: %s: %s\n", script_path.c_str(), e.what());
    return 2;
  }
  host.set_grace_ms(grace_ms);
  std::ofstream log;
  if (!log_path.empty()) {
    log.open(log_path);
    if (!log) {
      std::fprintf(stderr, "enlaces-headless: cannot write %s\n", log_path.c_str());
      return 2;
    }
    host.set_log(&log);
  }

  pc::Machine machine(host);
  return host::run_program(machine, enlaces_main);
}
