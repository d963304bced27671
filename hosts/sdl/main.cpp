// trivanta: the program in a window.
//
// For measurements, TRIVANTA_EVENT_LOG=FILE makes the window host write the same event
// lines as the headless harness, timed in wall-clock milliseconds, the screen at the
// program's reads among them.
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "app/enlaces.h"
#include "app/fresh_start.h"
#include "host/directories.h"
#include "host/failure.h"
#include "host/lesson/lesson_file.h"
#include "host/lesson/movie.h"
#include "host/run_program.h"
#include "host/screen_watch.h"
#include "host/start_up.h"
#include "host/stop_signals.h"
#include "host/words.h"
#include "hosts/sdl/help.h"
#include "hosts/sdl/options.h"
#include "hosts/sdl/recording_file.h"
#include "hosts/sdl/sdl_host.h"
#include "pc/machine.h"
#include "services/data_file.h"
#include "services/icons.h"
#include "services/textos.h"

namespace {

using sdl::kProgram;

// The lesson to play, read and checked before any window opens: exit code 2 for a file that
// cannot be read or is not a lesson the program takes; nothing when stopped meanwhile.
std::optional<host::Movie> read_lesson(const std::string& path) {
  std::optional<host::Movie> lesson = host::read_lesson_file(path, host::Pipes::refuse);
  if (lesson) host::warn_if_cut_off(kProgram, path, *lesson);
  return lesson;
}

// Why the window has no icon, as a warning in the run's language.
std::string no_icon_warning(const std::string& path, const DataFileBytes& icon) {
  std::string why;
  if (icon.not_regular)
    why = host::not_a_regular_file();
  else if (icon.error_number)
    why = host::why_failed(icon.error_number);
  else
    why = host::in_run_language("es más corto que una imagen", "shorter than a picture");
  return host::warning(std::string(host::in_run_language("la ventana no tiene icono: ",
                                                         "the window has no icon: ")) +
                       path + ": " + why);
}

// Start-up goes in this order: the stop signals caught (in main), the directories chosen
// and the private one made, the icon read, SDL and the window. A stop signal at any moment
// ends the run with exit code 0, and every way out removes the private directory (its
// owner, `dirs`, goes with this scope).
int run(int argc, char** argv) {
  const sdl::Options options = sdl::parse_options(argc, argv);
  if (host::answered_help_or_version(kProgram, options, sdl::help_text)) return 0;
  const std::string language = options.language_or_spanish();
  if (host::stop_signal()) return 0;
  host::RunDirectories dirs = host::prepare_run(kProgram, options, data_file_names(), argv[0]);
  host::warn_of_missing_pictures(kProgram, dirs);
  std::optional<host::Movie> lesson;
  if (options.play && !(lesson = read_lesson(*options.play))) return 0;

  const std::string icon_path = dirs.disk.data_path("poke9-3.icc");
  const size_t icon_bytes = kIconBytes;
  DataFileBytes icon = read_data_file(icon_path.c_str(), icon_bytes);
  if (!icon.missing && (!icon.was_read() || icon.bytes.size() < icon_bytes))
    std::fprintf(stderr, "%s: %s\n", kProgram, no_icon_warning(icon_path, icon).c_str());
  if (host::stop_signal()) return 0;

  sdl::SdlHost host;
  try {
    host.open(icon.bytes);
  } catch (const host::Failure&) {
    if (host::stop_signal()) return 0;  // stopped while SDL started: not a failure
    throw;
  }
  host.set_muted(options.mute);
  // Before full screen, so that the window it comes back to has room for them too.
  if (options.keys || sdl::SdlHost::has_touch()) host.show_keys(language);
  host.show_code(language, options.code);
  if (lesson) host.open_lesson(host::outline_of(*lesson), language);
  if (options.fullscreen) host.set_fullscreen(true);
  std::FILE* event_log = nullptr;
  if (const char* path = std::getenv("TRIVANTA_EVENT_LOG")) {
    event_log = std::fopen(path, "w");
    host.set_event_log(event_log);
  }
  // Written as the session goes, so that a crash loses at most its last second.
  std::optional<sdl::RecordingFile> recording;
  if (options.record) {
    recording.emplace(kProgram, *options.record);
    host.set_recording(&*recording);
  }
  // A lesson sought back plays again in a fresh program from its start, with a fresh
  // recording and event log; each other run is the only one.
  for (;;) {
    // The movie of the session: what each read of the program was answered (a lesson's
    // answers through the lesson's player), handed to the file line by line.
    host::MovieRecorder recorder(recording ? &*recording : nullptr, nullptr);
    const bool recorded = recording || lesson;
    pc::Machine machine(host);
    // With the event log on, the screen at the program's reads goes into it too.
    host::ScreenWatch screens(machine, recorded ? &recorder : nullptr);
    if (event_log)
      machine.set_tape(&screens);
    else if (recorded)
      machine.set_tape(&recorder);
    machine.disk = dirs.disk;
    elegir_idioma(machine, language);
    if (lesson) {
      host.play(*lesson, recorder);
      pc::bind(&machine);  // the last run's lists are freed on this one
      start_program_afresh();
    }
    int code = host::run_program(machine, enlaces_main);
    if (lesson) host.hold_ended_lesson(machine);
    if (lesson && host.wants_restart()) {
      if (event_log) {  // the log tells of the run shown
        std::fflush(event_log);
        if (ftruncate(fileno(event_log), 0) == 0) std::rewind(event_log);
      }
      if (recording) recording->start_over();
      continue;
    }
    if (event_log) std::fclose(event_log);
    if (recording) {
      // To the program's end (or the window's stop): a replay ends where this run did.
      recorder.end(host.now_us());
      // Not whole (and said so): a failure, but for a run that a stop signal ended.
      if (!recording->finish() && !host::stop_signal()) return 1;
    }
    return code;
  }
}

}  // namespace

int main(int argc, char** argv) {
  host::catch_stop_signals();
  return host::main_of(kProgram, [&] { return run(argc, argv); });
}
