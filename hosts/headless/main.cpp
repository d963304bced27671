// trivanta-headless --script FILE [options]: the program on a virtual clock, driven by a
// script (or a movie of a recorded session), with its shots and dumps, and the session's
// movie, GIF and sound if asked (--help says more).
// Exit code: the program's own; 2 for a bad command line, script, --data folder or output
// path, refused before the program starts, or when the program's reads leave a movie's
// path; 3 when the program had not ended by the end of the script and the grace time, or
// by a movie's end; 4 when an output could not be written during the run or at its end;
// 128 + N when signal N (SIGINT, SIGTERM, SIGHUP) stopped it, whatever it was doing
// (reading the script, playing, writing the outputs).
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>

#include "app/enlaces.h"
#include "host/directories.h"
#include "host/failure.h"
#include "host/lesson/lesson_file.h"
#include "host/lesson/movie.h"
#include "host/lesson/movie_script.h"
#include "host/run_program.h"
#include "host/screen_watch.h"
#include "host/start_up.h"
#include "host/stop_signals.h"
#include "host/words.h"
#include "hosts/headless/headless_host.h"
#include "hosts/headless/help.h"
#include "hosts/headless/options.h"
#include "hosts/headless/output_file.h"
#include "hosts/headless/session_outputs.h"
#include "pc/machine.h"
#include "services/textos.h"

namespace {

using headless::kProgram;

// Pictures can be read from `dir`, or a host::Failure says why not.
void check_data_folder(const std::string& dir) {
  struct stat st = {};
  const std::string why = ::stat(dir.c_str(), &st) != 0 ? host::why_failed(errno)
                          : S_ISDIR(st.st_mode)         ? ""
                                                        : host::not_a_directory();
  if (!why.empty()) throw host::Failure(2, host::cannot_read_pictures_from(dir) + ": " + why);
}

int run(int argc, char** argv) {
  const headless::Options o = headless::parse_options(argc, argv);
  if (host::answered_help_or_version(kProgram, o, headless::help_text)) return 0;
  if (o.data) check_data_folder(*o.data);

  // A script or a movie, from a file or a pipe, within a lesson's bound.
  const std::string text = host::read_lesson_text(*o.script, host::Pipes::read);
  if (int number = host::stop_signal()) return headless::kStoppedBySignal + number;

  headless::HeadlessHost host;
  std::optional<host::MoviePlayer> player;
  // The exported script takes its name only once the run is sure to go ahead, so that a
  // refused run leaves the file of that name as it was.
  headless::OutputFile exported;
  try {
    if (host::is_movie(text)) {
      host::LessonCheck check = host::check_lesson(text);
      if (!check.movie) throw host::Failure(2, *o.script + ": " + check.refusal);
      host::warn_if_cut_off(kProgram, *o.script, *check.movie);
      host::Movie movie = std::move(*check.movie);
      if (o.export_script) {
        const std::string script = host::script_of_movie(movie);
        exported.open(*o.export_script);
        std::fwrite(script.data(), 1, script.size(), exported.stream());
      }
      player.emplace(std::move(movie));
      host.set_playing();
    } else if (o.export_script) {
      throw host::Failure(
          2, std::string(host::in_run_language("--export-script pide una lección grabada; ",
                                               "--export-script takes a movie; ")) +
                 *o.script + std::string(host::in_run_language(" es un guion", " is a script")));
    } else {
      host.add_script(text);
    }
  } catch (const std::runtime_error& e) {  // the script's or the movie's words
    throw host::Failure(2, *o.script + ": " + e.what());
  }
  host.set_grace_ms(static_cast<int>(o.grace_ms.value_or(2000)));
  host.set_code_shown(o.code);
  host.set_output_dir(o.out.value_or(""));
  headless::SessionOutputs outputs(o);
  try {
    outputs.open(host, player ? &*player : nullptr);
  } catch (const host::Failure&) {
    // A stop in the wait for a FIFO's reader is a stop, not an output that failed.
    if (int number = host::stop_signal()) return headless::kStoppedBySignal + number;
    throw;
  }
  if (exported.is_open() && !exported.close())
    throw host::Failure(2, host::cannot_write(*o.export_script));

  host::RunDirectories dirs = host::prepare_run(kProgram, o, data_file_names(), argv[0]);
  pc::Machine machine(host);
  machine.disk = dirs.disk;
  if (o.language) elegir_idioma(machine, *o.language);
  bool picture_failed = false;  // and said so: not tried again after the program's end
  if (player) {
    player->clock = [&](uint64_t us) { host.advance_to(machine, us); };
    player->output = [&](const host::MovieLine& line) {
      picture_failed = true;
      host.take_picture(machine, line.command, line.file,
                        headless::HeadlessHost::PictureOf::lesson);
      picture_failed = false;
    };
  }
  // With the log on, the screen at the program's reads goes into it too.
  host::ScreenWatch screens(machine, outputs.tape());
  machine.set_tape(o.log ? &screens : outputs.tape());
  int code = host::run_program(machine, enlaces_main);
  if (player && !picture_failed && !host::stop_signal()) {
    if (!player->error().empty())
      std::fprintf(stderr, "%s: %s: %s\n", kProgram, o.script->c_str(), player->error().c_str());
    try {
      player->finish();  // the pictures after the end, when the program ended by itself
    } catch (const host::Stop& stop) {
      code = stop.exit_code;
    }
  }
  const bool written = outputs.finish(host);
  if (int number = host::stop_signal()) return headless::kStoppedBySignal + number;
  return written ? code : headless::kOutputFailed;
}

}  // namespace

int main(int argc, char** argv) {
  host::catch_stop_signals();
  return host::main_of(kProgram, [&] { return run(argc, argv); });
}
