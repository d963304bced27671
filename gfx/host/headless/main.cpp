// enlaces-headless --script FILE [--log FILE] [--grace MS] [--data DIR] [--out DIR] [--verbose]
//
// Runs the program on a virtual clock, driven by a script (--help says more).
// Exit code: the program's own; 2 for a bad command line or script; 3 when the program
// had not ended by the end of the script and the grace time; 4 when a shot, dump, dac or
// the log could not be written; 128 + N when signal N (SIGINT, SIGTERM, SIGHUP) stopped it.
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
#include "gfx/host/directories.h"
#include "gfx/host/headless/headless_host.h"
#include "gfx/host/run_program.h"
#include "gfx/host/stop_signals.h"
#include "gfx/pc/machine.h"
#include "texts/textos.h"

namespace {

constexpr size_t kMaxScriptBytes = 16u << 20;
constexpr long kMaxGraceMs = 86400000;

constexpr const char* kUsage =
    "usage: enlaces-headless --script FILE [--log FILE] [--grace MS] [--lang es|en]\n"
    "                        [--data DIR] [--out DIR] [--verbose]\n";

int usage(const std::string& why) {
  std::fprintf(stderr, "enlaces-headless: %s\n%s", why.c_str(), kUsage);
  return 2;
}

void print_help() {
  std::printf(
      "%s"
      "Runs the program on a virtual clock, driven by a script of input and shots.\n"
      "\n"
      "  --script FILE  the script to play (a file or a pipe)\n"
      "  --log FILE     write the event log (tones, files, cursor, mode, exit) to FILE\n"
      "  --grace MS     virtual time the program has to end after the script (2000)\n"
      "  --lang CODE    the program's language: es (Spanish, the default) or en (English)\n"
      "  --data DIR     read the pictures from DIR\n"
      "  --out DIR      write the script's shots and dumps named by a relative path to DIR\n"
      "  --verbose      say on the standard error where pictures and screen pieces are\n"
      "  --help         print this help and exit\n"
      "  --version      print the version and exit\n"
      "\n"
      "The pictures are read from the current directory when it holds them, else from the\n"
      "installed ones (../share/trivanta beside the program). The program's screen pieces\n"
      "go into the current directory only when the pictures are read from there, else into\n"
      "a private directory of the run under $XDG_RUNTIME_DIR or $TMPDIR or /tmp.\n"
      "Exit code: the program's own; 2 for a bad command line or script; 3 when the\n"
      "program had not ended in time; 4 when an output could not be written.\n",
      kUsage);
}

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
  std::optional<std::string> script_path, log_path, data_dir, out_dir, language;
  std::optional<long> grace_ms;
  bool verbose = false;
  for (int i = 1; i < argc; ++i) {
    std::string a = argv[i];
    if (a == "--help" || a == "--version" || a == "--verbose") {
      if (a == "--help") print_help();
      if (a == "--version") std::printf("enlaces-headless (Trivanta) %s\n", TRIVANTA_VERSION);
      if (a != "--verbose") return 0;
      verbose = true;
      continue;
    }
    std::optional<std::string>* text_option = a == "--script" ? &script_path
                                              : a == "--log"  ? &log_path
                                              : a == "--data" ? &data_dir
                                              : a == "--out"  ? &out_dir
                                              : a == "--lang" ? &language
                                                              : nullptr;
    if (!text_option && a != "--grace") return usage("unknown option " + a);
    if (i + 1 >= argc) return usage(a + " needs a value");
    std::string value = argv[++i];
    if (text_option ? text_option->has_value() : grace_ms.has_value())
      return usage(a + " given twice");
    if (text_option) {
      if (value.empty()) return usage(a + " needs a value");
      *text_option = value;
      continue;
    }
    long ms = 0;
    if (!headless::parse_decimal(value, 0, kMaxGraceMs, ms))
      return usage("--grace wants whole milliseconds, 0 to 86400000: " + value);
    grace_ms = ms;
  }
  if (!script_path) return usage("--script is missing");
  if (language && idioma_de_locale(*language) != *language)
    return usage("no language '" + *language + "' (es, en)");

  std::string error;
  std::optional<std::string> text = read_script(*script_path, error);
  if (!text) {
    std::fprintf(stderr, "enlaces-headless: cannot read %s: %s\n", script_path->c_str(),
                 error.c_str());
    return 2;
  }

  headless::HeadlessHost host;
  try {
    host.add_script(*text);
  } catch (const std::runtime_error& e) {
    std::fprintf(stderr, "enlaces-headless: %s: %s\n", script_path->c_str(), e.what());
    return 2;
  }
  host.set_grace_ms(static_cast<int>(grace_ms.value_or(2000)));
  std::ofstream log;
  if (log_path) {
    log.open(*log_path);
    if (!log) {
      std::fprintf(stderr, "enlaces-headless: cannot write %s\n", log_path->c_str());
      return 2;
    }
    host.set_log(&log);
  }

  host.set_output_dir(out_dir.value_or(""));

  host::RunDirectories dirs = host::prepare_directories(data_file_names(), data_dir.value_or(""),
                                                        host::executable_directory(argv[0]));
  if (verbose) std::fprintf(stderr, "enlaces-headless: %s\n", dirs.describe().c_str());
  if (!dirs.disk.can_write)
    std::fprintf(stderr, "enlaces-headless: warning: %s\n", dirs.private_dir->error().c_str());
  pc::Machine machine(host);
  machine.disk = dirs.disk;
  if (language) elegir_idioma(machine, *language);
  int code = host::run_program(machine, enlaces_main);
  if (log_path && !(log.flush() && log)) {
    std::fprintf(stderr, "enlaces-headless: cannot write %s\n", log_path->c_str());
    return headless::kOutputFailed;
  }
  return code;
}
