// trivanta-headless --script FILE [options]: the program on a virtual clock, driven by a
// script (or a movie of a recorded session), with its shots and dumps, and the session's
// movie, GIF and sound if asked (--help says more).
// Exit code: the program's own; 2 for a bad command line or script; 3 when the program
// had not ended by the end of the script and the grace time, or by a movie's end; 4 when a shot,
// dump, dac or the log could not be written; 2 also when the program's reads leave a movie; 128 + N
// when signal N (SIGINT, SIGTERM, SIGHUP) stopped it.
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
#include "gfx/host/command_line.h"
#include "gfx/host/directories.h"
#include "gfx/host/headless/headless_host.h"
#include "gfx/host/headless/help.h"
#include "gfx/host/headless/options.h"
#include "gfx/host/headless/session_outputs.h"
#include "gfx/host/movie.h"
#include "gfx/host/movie_script.h"
#include "gfx/host/run_program.h"
#include "gfx/host/stop_signals.h"
#include "gfx/pc/machine.h"
#include "texts/textos.h"

namespace {

using headless::kProgram;

constexpr size_t kMaxScriptBytes = 16u << 20;

// Reads a script file or pipe of at most kMaxScriptBytes; nullopt (with `error` set) for a
// directory, a device, an unreadable or an oversized script.
std::optional<std::string> read_script(const std::string& path, std::string& error) {
  int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY);
  if (fd < 0) {
    error = std::strerror(errno);
    return std::nullopt;
  }
  struct stat st {};
  std::string text;
  if (::fstat(fd, &st) != 0 || !(S_ISREG(st.st_mode) || S_ISFIFO(st.st_mode))) {
    error = S_ISDIR(st.st_mode) ? "is a directory" : "is not a file";
  } else if (S_ISREG(st.st_mode) && static_cast<uintmax_t>(st.st_size) > kMaxScriptBytes) {
    error = "larger than 16 MiB";
  } else {
    char buf[65536];
    ssize_t n;
    while ((n = ::read(fd, buf, sizeof buf)) > 0 || (n < 0 && errno == EINTR)) {
      if (n < 0) continue;
      text.append(buf, static_cast<size_t>(n));
      if (text.size() > kMaxScriptBytes) {
        error = "larger than 16 MiB";
        break;
      }
    }
    if (n < 0) error = std::strerror(errno);
  }
  ::close(fd);
  if (!error.empty()) return std::nullopt;
  return text;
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

  std::string error;
  std::optional<std::string> text = read_script(*o.script, error);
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
  std::ofstream log;
  if (o.log) {
    log.open(*o.log);
    if (!log) {
      std::fprintf(stderr, "%s: cannot write %s\n", kProgram, o.log->c_str());
      return 2;
    }
    host.set_log(&log);
  }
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
  if (player) {
    if (!player->error().empty())
      std::fprintf(stderr, "%s: %s: %s\n", kProgram, o.script->c_str(), player->error().c_str());
    try {
      player->finish();  // the pictures after the end, when the program ended by itself
    } catch (const host::Stop& stop) {
      code = stop.exit_code;
    }
  }
  if (o.log && !(log.flush() && log)) {
    std::fprintf(stderr, "%s: cannot write %s\n", kProgram, o.log->c_str());
    return headless::kOutputFailed;
  }
  if (!outputs.finish(host, error)) {
    std::fprintf(stderr, "%s: %s\n", kProgram, error.c_str());
    return headless::kOutputFailed;
  }
  return code;
}
