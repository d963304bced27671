// enlaces: the program in a window.
//
// For measurements, TRIVANTA_EVENT_LOG=FILE makes the window host write the same event
// lines as the headless harness, timed in wall-clock milliseconds.
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "app/enlaces.h"
#include "gfx/host/run_program.h"
#include "gfx/host/sdl/options.h"
#include "gfx/host/sdl/sdl_host.h"
#include "gfx/pc/machine.h"

int main(int argc, char** argv) {
  sdl::Options options = sdl::parse_options(argc, argv);
  if (!options.error.empty()) {
    std::fprintf(stderr, "enlaces: %s\nTry 'enlaces --help'.\n", options.error.c_str());
    return 2;
  }
  if (options.help) {
    std::fputs(sdl::usage().c_str(), stdout);
    return 0;
  }
  if (options.version) {
    std::printf("enlaces (Trivanta) %s\n", TRIVANTA_VERSION);
    return 0;
  }
  sdl::SdlHost host;
  std::string error;
  if (!host.open(error)) {
    std::fprintf(stderr, "enlaces: cannot open a window: %s\n", error.c_str());
    return 1;
  }
  host.set_muted(options.mute);
  if (options.fullscreen) host.set_fullscreen(true);
  std::FILE* event_log = nullptr;
  if (const char* path = std::getenv("TRIVANTA_EVENT_LOG")) {
    event_log = std::fopen(path, "w");
    host.set_event_log(event_log);
  }
  // Without its pictures the program still runs, but a person would see almost nothing.
  std::vector<std::string> missing = missing_data_files();
  if (!missing.empty()) {
    std::string names;
    for (const auto& n : missing) names += (names.empty() ? "" : ", ") + n;
    std::fprintf(
        stderr,
        "enlaces: warning: %zu picture and letter files are missing in the current directory "
        "(%s); start the program with ./run.sh or from build/run\n",
        missing.size(), names.c_str());
  }
  pc::Machine machine(host);
  int code = host::run_program(machine, enlaces_main);
  if (event_log) std::fclose(event_log);
  return code;
}
