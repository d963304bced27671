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
#include <cstdio>
#include <cstring>
#include <fstream>
#include <optional>
#include <stdexcept>
#include <string>

#include "app/enlaces.h"
#include "host/command_line.h"
#include "host/directories.h"
#include "host/movie.h"
#include "host/movie_script.h"
#include "host/run_program.h"
#include "host/stop_signals.h"
#include "hosts/headless/headless_host.h"
#include "hosts/headless/help.h"
#include "hosts/headless/options.h"
#include "hosts/headless/script_file.h"
#include "hosts/headless/session_outputs.h"
#include "pc/machine.h"
#include "services/textos.h"

namespace {

using headless::kProgram;

// Whether pictures can be read from `dir`; "" when they can, else why not.
std::string not_a_folder(const std::string& dir) {
  struct stat st {};
  if (::stat(dir.c_str(), &st) != 0) return std::strerror(errno);
  return S_ISDIR(st.st_mode) ? "" : "not a directory";
}

}  // namespace

int main(int argc, char** argv) {
  host::catch_stop_signals();
  const headless::Options o = headless::parse_options(argc, argv);
  if (!o.error.empty()) {
    std::fputs(host::command_line_error(kProgram, o.error).c_str(), stderr);
    return host::kBadCommandLine;
  }
  if (o.help) {
    std::fputs(headless::help_text(o.language.value_or("es")).c_str(), stdout);
    return 0;
  }
  if (o.version) {
    std::fputs(host::version_text(kProgram).c_str(), stdout);
    return 0;
  }

  if (o.data) {
    const std::string why = not_a_folder(*o.data);
    if (!why.empty()) {
      std::fprintf(stderr, "%s: cannot read pictures from %s: %s\n", kProgram, o.data->c_str(),
                   why.c_str());
      return 2;
    }
  }

  std::string error;
  std::optional<std::string> text = headless::read_script_file(*o.script, error);
  if (int number = host::stop_signal()) return headless::kStoppedBySignal + number;
  if (!text) {
    std::fprintf(stderr, "%s: cannot read %s: %s\n", kProgram, o.script->c_str(), error.c_str());
    return 2;
  }

  headless::HeadlessHost host;
  std::optional<host::MoviePlayer> player;
  try {
    if (host::is_movie(*text)) {
      host::Movie movie = host::parse_movie(*text);
      if (o.export_script &&
          !(std::ofstream(*o.export_script, std::ios::binary) << host::script_of_movie(movie))) {
        std::fprintf(stderr, "%s: cannot write %s\n", kProgram, o.export_script->c_str());
        return 2;
      }
      player.emplace(std::move(movie));
      host.set_playing();
    } else if (o.export_script) {
      std::fprintf(stderr, "%s: --export-script takes a movie; %s is a script\n", kProgram,
                   o.script->c_str());
      return 2;
    } else {
      host.add_script(*text);
    }
  } catch (const std::runtime_error& e) {
    std::fprintf(stderr, "%s: %s: %s\n", kProgram, o.script->c_str(), e.what());
    return 2;
  }
  host.set_grace_ms(static_cast<int>(o.grace_ms.value_or(2000)));
  host.set_output_dir(o.out.value_or(""));
  headless::SessionOutputs outputs(o);
  if (!outputs.open(host, player ? &*player : nullptr, error)) {
    std::fprintf(stderr, "%s: %s\n", kProgram, error.c_str());
    return 2;
  }

  host::RunDirectories dirs = host::prepare_directories(data_file_names(), o.data.value_or(""),
                                                        host::executable_directory(argv[0]));
  if (o.verbose) std::fprintf(stderr, "%s: %s\n", kProgram, dirs.describe().c_str());
  if (!dirs.disk.can_write)
    std::fprintf(stderr, "%s: warning: %s\n", kProgram, dirs.private_dir->error().c_str());
  pc::Machine machine(host);
  machine.disk = dirs.disk;
  if (o.language) elegir_idioma(machine, *o.language);
  if (player) {
    player->clock = [&](uint64_t us) { host.advance_to(machine, us); };
    player->output = [&](const host::MovieLine& line) {
      host.take_picture(machine, line.command, line.file);
    };
  }
  machine.set_tape(outputs.tape());
  int code = host::run_program(machine, enlaces_main);
  if (player && !host::stop_signal()) {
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
