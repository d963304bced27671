// trivanta: the program in a window.
//
// For measurements, TRIVANTA_EVENT_LOG=FILE makes the window host write the same event
// lines as the headless harness, timed in wall-clock milliseconds.
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "app/enlaces.h"
#include "host/command_line.h"
#include "host/directories.h"
#include "host/movie.h"
#include "host/run_program.h"
#include "host/stop_signals.h"
#include "hosts/sdl/help.h"
#include "hosts/sdl/options.h"
#include "hosts/sdl/sdl_host.h"
#include "pc/machine.h"
#include "services/data_file.h"
#include "services/icons.h"
#include "services/textos.h"

// Start-up goes in this order: the stop signals caught, the directories chosen and the
// private one made, the icon read, SDL and the window. A stop signal at any moment ends the
// run with exit code 0, and every way out removes the private directory (its owner, `dirs`,
// goes with main's scope).
int main(int argc, char** argv) {
  host::catch_stop_signals();
  const char* me = sdl::kProgram;
  sdl::Options options = sdl::parse_options(argc, argv);
  if (!options.error.empty()) {
    std::fputs(host::command_line_error(me, options.error).c_str(), stderr);
    return host::kBadCommandLine;
  }
  // Spanish unless --lang says otherwise (the lesson is a Spanish one: the environment's
  // language settings do not change it); the help speaks the program's language.
  const std::string language = options.language.empty() ? "es" : options.language;
  if (options.help) {
    std::fputs(sdl::help_text(language).c_str(), stdout);
    return 0;
  }
  if (options.version) {
    std::fputs(host::version_text(me).c_str(), stdout);
    return 0;
  }
  if (host::stop_signal()) return 0;
  host::RunDirectories dirs = host::prepare_directories(data_file_names(), options.data_dir,
                                                        host::executable_directory(argv[0]));
  if (options.verbose) std::fprintf(stderr, "%s: %s\n", me, dirs.describe().c_str());
  if (!dirs.disk.can_write)
    std::fprintf(stderr, "%s: warning: %s\n", me, dirs.private_dir->error().c_str());
  // Without its pictures the program still runs, but a person would see almost nothing.
  if (!dirs.missing.empty()) {
    std::string names;
    for (const auto& n : dirs.missing) names += (names.empty() ? "" : ", ") + n;
    std::string where = dirs.disk.data_dir.empty() ? "the current directory" : dirs.disk.data_dir;
    std::fprintf(stderr,
                 "%s: warning: %zu picture and letter files are missing in %s (%s); start the "
                 "program with ./run.sh, from build/run, or with --data DIR\n",
                 me, dirs.missing.size(), where.c_str(), names.c_str());
  }

  const std::string icon_path = dirs.disk.data_path("poke9-3.icc");
  const size_t icon_bytes = kIconBytes;
  DataFileBytes icon = read_data_file(icon_path.c_str(), icon_bytes);
  if (!icon.missing && (!icon.error.empty() || icon.bytes.size() < icon_bytes)) {
    std::string why = icon.error.empty() ? "shorter than a picture" : icon.error;
    std::fprintf(stderr, "%s: warning: the window has no icon: %s: %s\n", me, icon_path.c_str(),
                 why.c_str());
  }
  if (host::stop_signal()) return 0;

  sdl::SdlHost host;
  std::string error;
  if (!host.open(error, icon.bytes)) {
    if (host::stop_signal()) return 0;  // stopped while SDL started: not a failure
    std::fprintf(stderr, "%s: cannot open a window: %s\n", me, error.c_str());
    return 1;
  }
  host.set_muted(options.mute);
  // Before full screen, so that the window it comes back to has room for them too.
  if (options.keys || sdl::SdlHost::has_touch()) host.show_keys(language);
  if (options.fullscreen) host.set_fullscreen(true);
  std::FILE* event_log = nullptr;
  if (const char* path = std::getenv("TRIVANTA_EVENT_LOG")) {
    event_log = std::fopen(path, "w");
    host.set_event_log(event_log);
  }
  // The movie of the session: what each read of the program was answered.
  host::MovieRecorder recorder;
  std::ofstream recording;
  if (!options.record.empty()) {
    recording.open(options.record, std::ios::binary);
    if (!recording) {
      std::fprintf(stderr, "%s: cannot write %s\n", me, options.record.c_str());
      return 1;
    }
  }
  pc::Machine machine(host);
  if (recording.is_open()) machine.set_tape(&recorder);
  machine.disk = dirs.disk;
  elegir_idioma(machine, language);
  int code = host::run_program(machine, enlaces_main);
  if (event_log) std::fclose(event_log);
  if (recording.is_open() && !(recording << recorder.text(host.now_us())).flush()) {
    std::fprintf(stderr, "%s: cannot write %s\n", me, options.record.c_str());
    return 1;
  }
  return code;
}
