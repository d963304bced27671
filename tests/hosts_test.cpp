// The host executables as processes: their command lines, the harness's refusals of bad
// input and of outputs it cannot write, stop signals for both hosts, and the window's
// message without a display.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <string>
#include <string_view>
#include <thread>
#include <utility>
#include <vector>

#include "host/key_strip.h"
#include "host/player_bar.h"
#include "processes.h"
#include "test_machine.h"
#include "x_screen.h"

namespace {

namespace fs = std::filesystem;

// The directory under `runtime` that holds screen piece `name` within `seconds`, or "".
std::string wait_for_piece_in(const fs::path& runtime, const std::string& name, int seconds) {
  auto until = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
  while (std::chrono::steady_clock::now() < until) {
    for (const auto& d : fs::directory_iterator(runtime))
      if (fs::exists(d.path() / name)) return d.path();
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  return "";
}

TEST(Harness, RefusesBadInputAndOutputsItCannotWrite) {
  const std::string kLesson = std::string(LESSONS_DIR) + "/sencilla-es.movie";
  struct Case {
    const char* what;
    std::vector<std::string> args;  // after the executable; "script" is written from `script`
    std::string script;
    int exit_code;
    const char* says;
  };
  const std::string nul_script = std::string("wait 10\n# a\0 comment\n", 21);
  const Case cases[] = {
      {"a directory", {"--script", "."}, "", 2, "no se puede leer .: es un directorio"},
      {"an oversized script", {"--script", "big"}, "", 2, "no se puede leer big: de más de 16 MiB"},
      {"an overlong line",
       {"--script", "script"},
       "wait 1\ntype " + std::string(5000, 'a'),
       2,
       "script: línea 2: de más de 4096 bytes"},
      {"a NUL byte", {"--script", "script"}, nul_script, 2, "línea 2: un byte NUL"},
      {"a plus sign", {"--script", "script"}, "wait +5\n", 2, "línea 1: no es un número entero"},
      {"grace with letters", {"--script", "script", "--grace", "10abc"}, "wait 1\n", 2, "--grace"},
      {"grace in hex", {"--script", "script", "--grace", "0x10"}, "wait 1\n", 2, "--grace"},
      {"two scripts", {"--script", "script", "--script", "script"}, "wait 1\n", 2, "dos veces"},
      {"an unknown option", {"--script", "script", "--fast", "1"}, "wait 1\n", 2, "--fast"},
      {"--data without a directory", {"--script", "script", "--data"}, "wait 1\n", 2, "--data"},
      {"an empty --out", {"--script", "script", "--out", ""}, "wait 1\n", 2, "--out"},
      {"a log it cannot open", {"--script", "script", "--log", "no/log"}, "wait 1\n", 2, "no/log"},
      {"a full disk for the log",
       {"--script", "script", "--log", "/dev/full"},
       "wait 100\n",
       4,
       "/dev/full"},
      {"a shot", {"--script", "script"}, "wait 11000\nshot no/a.png\n", 4, "no/a.png"},
      {"a dump", {"--script", "script"}, "wait 100\ndump no/a.bin\n", 4, "no/a.bin"},
      {"a dac", {"--script", "script"}, "wait 100\ndac no/a.dac\n", 4, "no/a.dac"},
      // Every output path is tried before the program starts, and a refused run leaves
      // none of the others behind.
      {"a recording it cannot open",
       {"--script", "script", "--wav", "made.wav", "--record", "no/r.txt"},
       "wait 100\n",
       2,
       "no se puede escribir no/r.txt: no existe el archivo o el directorio"},
      {"a WAV it cannot open",
       {"--script", "script", "--record", "made.txt", "--wav", "no/a.wav"},
       "wait 100\n",
       2,
       "no se puede escribir no/a.wav"},
      {"a GIF it cannot open",
       {"--script", "script", "--log", "made.log", "--gif", "no/a.gif"},
       "wait 100\n",
       2,
       "no se puede escribir no/a.gif"},
      {"a missing --out", {"--script", "script", "--out", "no"}, "wait 100\n", 2, "escribir en no"},
      {"a file as --out",
       {"--script", "script", "--out", "script"},
       "wait 100\n",
       2,
       "en script: no es un directorio"},
      {"a missing --data",
       {"--script", "script", "--data", "no"},
       "wait 100\n",
       2,
       "no se pueden leer las imágenes de no: no existe el archivo o el directorio"},
      // In English when the run speaks English.
      {"a missing --data, in English",
       {"--lang", "en", "--script", "script", "--data", "no"},
       "wait 100\n",
       2,
       "cannot read pictures from no: No such file or directory"},
      {"a bad script line, in English",
       {"--lang", "en", "--script", "script"},
       "wait 1\njump 3\n",
       2,
       "script: line 2: unknown command: \"jump\""},
      {"a recording it cannot open, in English",
       {"--lang", "en", "--script", "script", "--record", "no/r.txt"},
       "wait 100\n",
       2,
       "cannot write no/r.txt: No such file or directory"},
      {"a lesson's script, the log refused",
       {"--script", kLesson, "--export-script", "made.txt", "--log", "no/log"},
       "",
       2,
       "no/log"},
      {"a lesson's script, the recording refused",
       {"--script", kLesson, "--export-script", "made.txt", "--record", "no/r.txt"},
       "",
       2,
       "no/r.txt"},
  };
  // Once with none of the files a refused run must not make, once with the user's own
  // files of those names, which it must leave as they were.
  for (const bool users_files : {false, true})
    for (const Case& c : cases) {
      RunDir dir;
      std::ofstream("script", std::ios::binary) << c.script;
      std::ofstream("big");
      fs::resize_file("big", (16u << 20) + 1);
      const char* const made[] = {"made.wav", "made.txt", "made.log"};
      if (users_files)
        for (const char* name : made) std::ofstream(name) << "the user's";
      std::vector<std::string> argv{HEADLESS_EXE};
      argv.insert(argv.end(), c.args.begin(), c.args.end());
      EXPECT_EQ(wait_exit(start(argv)), c.exit_code) << c.what;
      std::string err = slurp("stderr.txt");
      EXPECT_NE(err.find(c.says), std::string::npos) << c.what << ": " << err;
      EXPECT_TRUE(dir.pieces_left().empty()) << c.what;
      for (const char* name : made) {
        if (users_files)
          EXPECT_EQ(slurp(name), "the user's") << c.what << ": " << name;
        else
          EXPECT_FALSE(fs::exists(name)) << c.what << ": " << name;
      }
      EXPECT_TRUE(partial_files().empty()) << c.what;
    }
}

// Whether `name` is a whole WAV file: its two sizes agree with its length, and it lasts
// at least `seconds`.
void expect_whole_wav(const std::string& name, double seconds, const std::string& what) {
  const std::string wav = slurp(name);
  ASSERT_GT(wav.size(), 44u) << what;
  auto u32 = [&](size_t at) {
    return uint32_t(uint8_t(wav[at])) | uint32_t(uint8_t(wav[at + 1])) << 8 |
           uint32_t(uint8_t(wav[at + 2])) << 16 | uint32_t(uint8_t(wav[at + 3])) << 24;
  };
  EXPECT_EQ(wav.substr(0, 4), "RIFF") << what;
  EXPECT_EQ(u32(4), wav.size() - 8) << what;
  EXPECT_EQ(u32(40), wav.size() - 44) << what;
  EXPECT_GE((wav.size() - 44) / 2.0, seconds * 44100) << what;
}

// The moment of a log's last line, which must be `exit CODE`; -1 when it is not.
long exit_ms(const std::string& log, int code) {
  const std::string end = " exit " + std::to_string(code) + "\n";
  if (log.size() < end.size() + 1 || !log.ends_with(end)) return -1;
  const size_t line = log.rfind('\n', log.size() - end.size() - 1);
  return std::stol(log.substr(line == std::string::npos ? 0 : line + 1));
}

// An output that fails during the run stops it there (exit 4) and the others are still
// finished as whole files; a session whose sound outgrows a WAV file is stopped where it
// does, with a message, and leaves no WAV rather than one whose sizes wrapped round.
TEST(Harness, AFailedOutputStopsTheRunAndTheOthersAreFinished) {
  {
    RunDir dir;
    std::ofstream("script") << "wait 3000\n";
    EXPECT_EQ(wait_exit(start({HEADLESS_EXE, "--script", "script", "--grace", "0", "--record",
                               "/dev/full", "--wav", "a.wav"})),
              4);
    EXPECT_NE(slurp("stderr.txt").find("no se puede escribir /dev/full"), std::string::npos);
    expect_whole_wav("a.wav", 3, "beside a failed recording");
  }
  {
    RunDir dir;
    std::ofstream("script") << "wait 11000\n";
    EXPECT_EQ(wait_exit(start({HEADLESS_EXE, "--script", "script", "--grace", "0", "--gif",
                               "/dev/full", "--wav", "a.wav", "--log", "log"})),
              4);
    EXPECT_NE(slurp("stderr.txt").find("no se puede escribir /dev/full"), std::string::npos);
    EXPECT_LT(exit_ms(slurp("log"), 4), 11000) << "stopped as soon as the GIF failed";
    expect_whole_wav("a.wav", 0.1, "beside a failed GIF");
  }
  {
    // A log that cannot be written stops the run there too: its WAV ends at once.
    RunDir dir;
    std::ofstream("script") << "wait 3000\n";
    EXPECT_EQ(wait_exit(start({HEADLESS_EXE, "--script", "script", "--grace", "0", "--log",
                               "/dev/full", "--wav", "a.wav"})),
              4);
    const std::string said = slurp("stderr.txt");
    EXPECT_NE(said.find("/dev/full"), std::string::npos);
    EXPECT_EQ(said.find("/dev/full"), said.rfind("/dev/full")) << "said once: " << said;
    expect_whole_wav("a.wav", 0, "beside a failed log");
    EXPECT_LT(fs::file_size("a.wav"), 44u + 2 * 44100) << "stopped long before 3 s";
  }
  {
    // 13 h 36 min of virtual time: seconds of computation, nothing of it on disk.
    RunDir dir;
    std::ofstream("script") << "wait 49000000\n";
    EXPECT_EQ(wait_exit(start({HEADLESS_EXE, "--script", "script", "--grace", "0", "--wav",
                               "long.wav", "--record", "long.txt", "--log", "log"})),
              4);
    EXPECT_EQ(slurp("stderr.txt"),
              "trivanta-headless: no se puede escribir long.wav: el sonido de una sesión de más "
              "de 13 h 31 min 35 s no cabe en un archivo WAV (4 GiB)\n");
    EXPECT_FALSE(fs::exists("long.wav"));
    const long stopped = exit_ms(slurp("log"), 4);
    EXPECT_GE(stopped, 48695773) << "13 h 31 min 35.77 s: the last sample a WAV file holds";
    EXPECT_LT(stopped, 48695800) << "stopped where the sound outgrew the format";
    EXPECT_TRUE(slurp("long.txt").starts_with("trivanta-movie 1\n")) << "the recording, whole";
  }
}

// Columns of a UTF-8 line, one per character.
size_t columns(std::string_view line) {
  return std::count_if(line.begin(), line.end(), [](char c) { return (c & 0xC0) != 0x80; });
}

// Both programs: the help in the language the program speaks (Spanish unless --lang says
// otherwise, whatever the environment's language settings), lines that fit a terminal, the
// version, and a refused command line worded alike.
TEST(BothPrograms, HelpVersionAndRefusalsSayTheSame) {
  struct Program {
    const char* exe;
    std::string name;
  };
  const Program programs[] = {{WINDOW_EXE, "trivanta"}, {HEADLESS_EXE, "trivanta-headless"}};
  struct Case {
    std::vector<std::string> args;
    std::string lang_variable;  // a language setting of the environment
    int exit_code;
    std::string out_begins;  // "$" stands for the program's name
    std::string err;
  };
  for (const Program& p : programs) {
    const Case cases[] = {
        {{"--help"}, "LANG=C.UTF-8", 0, "uso: $ ", ""},
        {{"--lang", "en", "-h"}, "LANG=es_ES.UTF-8", 0, "usage: $ ", ""},
        {{"--he"}, "LANG=en_US.UTF-8", 0, "uso: $ ", ""},
        {{"--he"}, "LANGUAGE=en", 0, "uso: $ ", ""},
        {{"--version"},
         "LANG=C.UTF-8",
         0,
         "$ " TRIVANTA_VERSION "\nCopyright (C) 2026 The Trivanta developers\n",
         ""},
        {{"--bogus"},
         "LANG=C.UTF-8",
         2,
         "",
         "$: opción desconocida '--bogus'\nPruebe '$ --help'.\n"},
        {{"--lang", "en", "--bogus"},
         "LANG=es_ES.UTF-8",
         2,
         "",
         "$: unknown option '--bogus'\nTry '$ --help'.\n"},
        {{"--lang=fr"},
         "LANG=C.UTF-8",
         2,
         "",
         "$: no hay idioma 'fr' (es, en)\nPruebe '$ --help'.\n"},
        {{"--data", "a", "--data=b"},
         "LANG=en_US.UTF-8",
         2,
         "",
         "$: --data dada dos veces\nPruebe '$ --help'.\n"},
    };
    for (const Case& c : cases) {
      auto named = [&](std::string text) {
        for (size_t at; (at = text.find('$')) != std::string::npos;) text.replace(at, 1, p.name);
        return text;
      };
      const std::string what = p.name + " " + c.args[0] + " under " + c.lang_variable;
      ScratchDir dir;
      std::vector<std::string> argv{p.exe};
      argv.insert(argv.end(), c.args.begin(), c.args.end());
      EXPECT_EQ(wait_exit(start(argv, {"LANGUAGE", "LC_ALL", "LC_MESSAGES", "DISPLAY",
                                       "WAYLAND_DISPLAY", kLeakRules, c.lang_variable})),
                c.exit_code)
          << what;
      const std::string out = slurp("stdout.txt");
      EXPECT_TRUE(out.starts_with(named(c.out_begins))) << what << ":\n" << out;
      EXPECT_EQ(slurp("stderr.txt"), named(c.err)) << what;
      std::istringstream lines(out);
      for (std::string line; std::getline(lines, line);)
        EXPECT_LT(columns(line), 80u) << what << ": " << line;
    }
  }
}

// --lang takes a language the program speaks, as the help names it: a region, an encoding
// or another spelling of it is refused (the program would not speak what it was asked),
// by both programs alike, before anything runs.
TEST(BothPrograms, LangTakesOnlyALanguageItSpeaks) {
  const struct {
    const char* value;
    int exit_code;
  } cases[] = {{"es", 0},   {"en", 0}, {"en_US", 2}, {"es-MX", 2},  {"en.UTF-8", 2},
               {"es@x", 2}, {"EN", 2}, {"e", 2},     {"english", 2}};
  for (const char* exe : {WINDOW_EXE, HEADLESS_EXE})
    for (const auto& c : cases) {
      ScratchDir dir;
      const std::string what = std::string(exe) + " --lang " + c.value;
      EXPECT_EQ(wait_exit(start({exe, "--lang", c.value, "--help"}, {"DISPLAY", kLeakRules})),
                c.exit_code)
          << what;
      if (c.exit_code != 0) {
        EXPECT_NE(slurp("stderr.txt").find(std::string("'") + c.value + "'"), std::string::npos)
            << what << ": " << slurp("stderr.txt");
        EXPECT_EQ(slurp("stdout.txt"), "") << what;
      }
    }
}

// The window's --help lists each control of the lesson player by the name it shows under
// the pointer, in the entry of its key (a control without one has an entry of its own), in
// both languages.
TEST(Window, ItsHelpNamesEachControlOfThePlayerWithItsKey) {
  for (const std::string language : {"es", "en"}) {
    ScratchDir dir;
    ASSERT_EQ(wait_exit(start({WINDOW_EXE, "--lang", language, "--help"}, {kLeakRules})), 0);
    // The entries "  KEY   WORDS" with the lines that go on under their words.
    std::vector<std::pair<std::string, std::string>> entries;
    std::istringstream lines(slurp("stdout.txt"));
    for (std::string line; std::getline(lines, line);) {
      const size_t words = line.find_first_not_of(' ', line.find("  ", 2));
      if (line.starts_with("     ") && !entries.empty()) {
        entries.back().second += " " + line.substr(line.find_first_not_of(' '));
      } else if (line.starts_with("  ") && line[2] != ' ' && words != std::string::npos) {
        const std::string key = line.substr(2, line.find("  ", 2) - 2);
        entries.emplace_back(key, line.substr(words));
      }
    }
    for (int a = 0; a <= static_cast<int>(host::PlayerAction::take_over); ++a) {
      const auto action = static_cast<host::PlayerAction>(a);
      const std::string name(host::player_control_name(action, language));
      std::string key(host::player_control_key(action, language));
      if (key.empty()) key = name;
      EXPECT_TRUE(std::any_of(entries.begin(), entries.end(),
                              [&](const auto& e) {
                                return e.first == key &&
                                       (key == name || e.second.find(name) != std::string::npos);
                              }))
          << language << ": " << name << " under " << key;
    }
  }
}

// A stop signal while a dialog holds its piece file: the harness ends the program cleanly
// with 128 + the signal's number.
TEST(Harness, StopSignalsEndTheProgramCleanly) {
  for (int number : {SIGINT, SIGTERM, SIGHUP}) {
    RunDir dir;
    std::ofstream("script") << "wait 11000\nwait 86400000\n";
    pid_t pid = start({HEADLESS_EXE, "--script", "script", "--log", "log"});
    ASSERT_TRUE(wait_for_file("ventana.tmp", 60)) << "the dialog never opened";
    kill(pid, number);
    EXPECT_EQ(wait_exit(pid), 128 + number) << strsignal(number);
    EXPECT_TRUE(dir.pieces_left().empty()) << strsignal(number);
    EXPECT_NE(slurp("log").find("exit " + std::to_string(128 + number)), std::string::npos);
  }
}

// Whether `pid` has handlers in place for SIGINT, SIGTERM and SIGHUP, within 20 s: the
// kernel's own record of the program's signal handlers (SigCgt), however long its start takes.
bool wait_until_it_catches_stop_signals(pid_t pid) {
  const std::string status_file = "/proc/" + std::to_string(pid) + "/status";
  const unsigned long long stops =
      1ull << (SIGINT - 1) | 1ull << (SIGTERM - 1) | 1ull << (SIGHUP - 1);
  auto until = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  while (std::chrono::steady_clock::now() < until) {
    std::istringstream status(slurp(status_file));
    for (std::string line; std::getline(status, line);)
      if (line.starts_with("SigCgt:") &&
          (std::stoull(line.substr(7), nullptr, 16) & stops) == stops)
        return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  return false;
}

// A stop signal ends the harness with 128 + its number whatever it is doing: waiting for
// more of a script from a pipe whose writer stays open, waiting for a FIFO's writer, or
// writing a long session's WAV (3 h of virtual time, stopped after its first MiB). It
// leaves no private directory and no partly written output.
TEST(Harness, AStopSignalEndsItWhateverItIsDoing) {
  struct Case {
    const char* what;
    int number;
  };
  for (const Case& c :
       {Case{"a pipe whose writer stays open", SIGHUP}, Case{"a FIFO without a writer", SIGINT},
        Case{"a long WAV being written", SIGTERM}}) {
    ScratchDir dir;
    fs::create_directory("runtime");
    fs::permissions("runtime", fs::perms::owner_all);  // a runtime directory as it should be
    const std::string what = c.what;
    std::vector<std::string> argv{HEADLESS_EXE, "--data", RUN_DIR, "--script"};
    int writer = -1;
    if (what.starts_with("a pipe")) {
      int ends[2];
      ASSERT_EQ(pipe2(ends, O_CLOEXEC), 0);
      fcntl(ends[0], F_SETFD, 0);  // the harness reads it as /dev/fd/N
      writer = ends[1];
      ASSERT_EQ(write(writer, "wait 100\n", 9), 9);
      argv.push_back("/dev/fd/" + std::to_string(ends[0]));
      pid_t pid = start(argv, {"XDG_RUNTIME_DIR=" + dir.path() + "/runtime"});
      close(ends[0]);
      ASSERT_TRUE(wait_until_caught_and_asleep(pid)) << what;
      kill(pid, c.number);
      EXPECT_EQ(wait_exit_within(pid, 20), 128 + c.number) << what;
      close(writer);
    } else if (what.starts_with("a FIFO")) {
      ASSERT_EQ(mkfifo("fifo", 0600), 0);
      argv.push_back("fifo");
      pid_t pid = start(argv, {"XDG_RUNTIME_DIR=" + dir.path() + "/runtime"});
      ASSERT_TRUE(wait_until_caught_and_asleep(pid)) << what;
      kill(pid, c.number);
      EXPECT_EQ(wait_exit_within(pid, 20), 128 + c.number) << what;
    } else {
      std::ofstream("script") << "wait 10800000\n";
      argv.insert(argv.end(), {"script", "--grace", "0", "--wav", "long.wav"});
      pid_t pid = start(argv, {"XDG_RUNTIME_DIR=" + dir.path() + "/runtime"});
      // Written under a temporary name beside it until whole.
      auto written = [] {
        for (const auto& e : fs::directory_iterator("."))
          if (e.path().filename().string().starts_with("long.wav.part-"))
            return fs::file_size(e.path());
        return uintmax_t{0};
      };
      auto until = std::chrono::steady_clock::now() + std::chrono::seconds(60);
      while (written() < (1u << 20) && std::chrono::steady_clock::now() < until)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
      kill(pid, c.number);
      EXPECT_EQ(wait_exit_within(pid, 20), 128 + c.number) << what;
      EXPECT_EQ(dir.listing(), "runtime script stderr.txt stdout.txt") << what;
    }
    EXPECT_TRUE(fs::is_empty("runtime")) << what;
    EXPECT_EQ(slurp("stderr.txt"), "") << what;
  }
}

// Started from a directory without the pictures (a home folder), given them with --data:
// the same session as in the run directory, its shots and dumps where --out says, the
// screen pieces in a private directory of the run that is gone at the end, and nothing
// written where it was started, also when a signal stops it with a piece held.
TEST(Harness, FromAnUnrelatedDirectoryItWritesNothingThere) {
  RunDir reference;
  const std::string script = std::string(E2E_DIR) + "/sencilla_plana.txt";
  ASSERT_EQ(wait_exit(start({HEADLESS_EXE, "--script", script, "--log", "log.txt"})), 0)
      << slurp("stderr.txt");

  ScratchDir scratch;
  const fs::path root = scratch.path();
  for (const char* d : {"home", "runtime", "out"}) fs::create_directory(root / d);
  fs::permissions(root / "runtime", fs::perms::owner_all, fs::perm_options::replace);
  const std::vector<std::string> env = {"HOME=" + (root / "home").string(),
                                        "XDG_RUNTIME_DIR=" + (root / "runtime").string()};
  fs::current_path(root / "home");
  pid_t pid =
      start({HEADLESS_EXE, "--script", script, "--data", RUN_DIR, "--out", (root / "out").string(),
             "--log", (root / "out/log.txt").string(), "--verbose"},
            env);
  EXPECT_EQ(wait_exit(pid), 0);
  const std::string said = slurp("stderr.txt");
  fs::remove("stderr.txt");
  fs::remove("stdout.txt");
  EXPECT_NE(said.find(std::string("imágenes de ") + RUN_DIR), std::string::npos) << said;
  EXPECT_NE(said.find("pedazos de pantalla en " + (root / "runtime/trivanta-").string()),
            std::string::npos)
      << said;
  EXPECT_TRUE(fs::is_empty(root / "home"));
  EXPECT_TRUE(fs::is_empty(root / "runtime"));
  size_t compared = 0;
  for (const auto& e : fs::directory_iterator(reference.path())) {
    const std::string ext = e.path().extension();
    if (ext != ".bin" && ext != ".png" && e.path().filename() != "log.txt") continue;
    EXPECT_EQ(slurp(root / "out" / e.path().filename()), slurp(e.path())) << e.path();
    ++compared;
  }
  EXPECT_GT(compared, 2u);

  std::ofstream(root / "out/hold.txt") << "wait 11000\nwait 86400000\n";
  pid = start({HEADLESS_EXE, "--script", (root / "out/hold.txt").string(), "--data", RUN_DIR}, env);
  ASSERT_NE(wait_for_piece_in(root / "runtime", "ventana.tmp", 60), "")
      << "the dialog never opened";
  kill(pid, SIGTERM);
  EXPECT_EQ(wait_exit(pid), 128 + SIGTERM);
  fs::remove("stderr.txt");
  fs::remove("stdout.txt");
  EXPECT_TRUE(fs::is_empty(root / "home"));
  EXPECT_TRUE(fs::is_empty(root / "runtime"));
  fs::current_path(root);
}

TEST(Window, ClosingTheTerminalEndsItCleanly) {
  RunDir dir;
  pid_t pid = start({WINDOW_EXE}, {"SDL_VIDEODRIVER=offscreen", "SDL_AUDIODRIVER=dummy",
                                   "TRIVANTA_EVENT_LOG", kLeakRules});
  ASSERT_TRUE(wait_for_file("ventana.tmp", 60)) << slurp("stderr.txt");
  kill(pid, SIGHUP);
  EXPECT_EQ(wait_exit(pid), 0);
  EXPECT_TRUE(dir.pieces_left().empty());
}

// Whether its renderer would run on a graphics card is asked once per display and driver
// and remembered in the user's cache folder; a file there that is not of its own is made
// anew, and another display adds its answer.
TEST(Window, RemembersItsRendererAnswerPerDisplay) {
  RunDir dir;
  const std::string file = dir.path() + "/cache/trivanta/renderer";
  // A start up to its first picture, then a stop.
  auto run = [&](const char* display) {
    fs::remove("events.log");
    pid_t pid =
        start({WINDOW_EXE}, {"SDL_VIDEODRIVER=offscreen", "SDL_AUDIODRIVER=dummy",
                             "TRIVANTA_EVENT_LOG=events.log", std::string("DISPLAY=") + display,
                             "XDG_CACHE_HOME=" + dir.path() + "/cache", kLeakRules});
    for (int i = 0; i < 600 && slurp("events.log").find("mode graphics") == std::string::npos; ++i)
      std::this_thread::sleep_for(std::chrono::milliseconds(100));
    kill(pid, SIGTERM);
    EXPECT_EQ(wait_exit(pid), 0) << slurp("stderr.txt");
  };
  auto answers = [&] {
    const std::string text = slurp(file);
    if (text.rfind("trivanta-renderer 1\n", 0) != 0) return -1;
    return static_cast<int>(std::count(text.begin(), text.end(), '\n')) - 1;
  };
  auto inode = [&] {
    struct stat st = {};
    return stat(file.c_str(), &st) == 0 ? st.st_ino : 0;
  };
  run(":41");
  EXPECT_EQ(answers(), 1);
  const auto first = inode();
  run(":41");  // remembered: the file is not written again
  EXPECT_EQ(inode(), first);
  std::ofstream(file) << std::string(5000, 'x');
  run(":41");
  EXPECT_EQ(answers(), 1);
  run(":42");
  EXPECT_EQ(answers(), 2);
}

TEST(Window, MissingDataFilesAreNamedAndTheProgramStillRuns) {
  RunDir dir;
  fs::remove("nube.icc");
  fs::remove("colores.fcc");
  fs::remove("trian.icc");
  fs::create_directory("trian.icc");  // not a file the program can read
  pid_t pid = start({WINDOW_EXE}, {"SDL_VIDEODRIVER=offscreen", "SDL_AUDIODRIVER=dummy",
                                   "TRIVANTA_EVENT_LOG", kLeakRules});
  ASSERT_TRUE(wait_for_file("ventana.tmp", 60)) << slurp("stderr.txt");
  kill(pid, SIGTERM);
  EXPECT_EQ(wait_exit(pid), 0);
  EXPECT_EQ(slurp("stderr.txt"),
            "trivanta: aviso: faltan 3 archivos de imágenes y letras en el directorio actual "
            "(nube.icc, trian.icc, colores.fcc); inicie el programa con ./run.sh, desde "
            "build/run, o con --data DIR\n");
}

// The window started from a home folder with --data: it says where it reads and writes,
// its pieces are in the run's private directory, and a stop leaves nothing anywhere.
TEST(Window, FromAnUnrelatedDirectoryItKeepsItsPiecesToItself) {
  ScratchDir home;
  fs::create_directory("runtime");
  fs::permissions("runtime", fs::perms::owner_all, fs::perm_options::replace);
  const std::string runtime = home.path() + "/runtime";
  pid_t pid = start({WINDOW_EXE, "--data", RUN_DIR, "--verbose"},
                    {"SDL_VIDEODRIVER=offscreen", "SDL_AUDIODRIVER=dummy", "TRIVANTA_EVENT_LOG",
                     "XDG_RUNTIME_DIR=" + runtime, kLeakRules});
  const std::string piece_dir = wait_for_piece_in(runtime, "ventana.tmp", 60);
  ASSERT_NE(piece_dir, "") << slurp("stderr.txt");
  kill(pid, SIGTERM);
  EXPECT_EQ(wait_exit(pid), 0);
  EXPECT_EQ(slurp("stderr.txt"), std::string(fs::path(WINDOW_EXE).filename()) + ": imágenes de " +
                                     RUN_DIR + "; pedazos de pantalla en " + piece_dir +
                                     " (se borran al final)\n");
  EXPECT_TRUE(fs::is_empty(runtime));
  EXPECT_EQ(home.listing(), "runtime stderr.txt stdout.txt");
}

// The program's own delays last as long as it asks, whatever input comes meanwhile: the
// pointer moved all through the intro's walk cuts none of its 50 ms tones short.
TEST(Window, InputDuringADelayDoesNotShortenIt) {
  if (!have_xvfb_and_xdotool()) GTEST_SKIP() << "needs Xvfb and xdotool";
  RunDir dir;
  const std::string log = dir.path() + "/events.log";
  FullScreenWindow window(log, {});
  ASSERT_TRUE(window.started()) << "Xvfb did not start";
  ASSERT_TRUE(wait_for_event(log, "mode graphics", 20));
  std::string moves;
  for (int i = 0; i < 150; ++i)
    moves += " mousemove " + std::to_string(300 + i % 2 * 400) + " 400 sleep 0.02";
  EXPECT_EQ(window.xdotool(moves), 0);
  EXPECT_EQ(window.stop(), 0);
  std::istringstream in(slurp(log));
  std::vector<std::pair<long, std::string>> sound;
  long ms;
  for (std::string what; in >> ms && std::getline(in, what);)
    if (what.starts_with(" tone") || what == " silence") sound.emplace_back(ms, what);
  // The stop ends the tone it comes in with the silence of the program's end: left out.
  ASSERT_GE(sound.size(), 2u);
  sound.pop_back();
  int tones = 0;
  for (size_t i = 0; i + 1 < sound.size(); ++i) {
    if (!sound[i].second.starts_with(" tone")) continue;
    ++tones;
    EXPECT_GE(sound[i + 1].first - sound[i].first, 49) << "the tone at " << sound[i].first;
  }
  EXPECT_GT(tones, 20) << "the walk went on while the pointer moved";
}

// --lang en: the window's program speaks English, down to the farewell it prints.
TEST(Window, SpeaksTheLanguageAskedFor) {
  if (!have_xvfb_and_xdotool()) GTEST_SKIP() << "needs Xvfb and xdotool";
  RunDir dir;
  const std::string log = dir.path() + "/events.log";
  FullScreenWindow window(log, {"--keys", "--lang", "en"});
  ASSERT_TRUE(window.started()) << "Xvfb did not start";
  const host::KeyLayout layout = host::lay_out(1366, 768, true);
  EXPECT_TRUE(wait_for_file("ventana.tmp", 60)) << slurp("stderr.txt");
  window.click_picture(layout.picture, 280, 197);  // "OK"
  EXPECT_TRUE(wait_for_event(log, "file-deleted ventana.tmp", 20));
  const host::OnScreenKey& esc = layout.keys.front();
  window.click(esc.x + esc.size / 2.0, esc.y + esc.size / 2.0);  // the empty list's turn ends
  EXPECT_TRUE(wait_for_event(log, "file-created borrame.tmp", 20));
  window.click_picture(layout.picture, 355, 217);  // "CANCEL": the farewell
  EXPECT_TRUE(wait_for_event(log, "mode text", 20));
  std::this_thread::sleep_for(std::chrono::milliseconds(300));
  EXPECT_EQ(window.stop(), 0);
  const std::string said = slurp("stdout.txt");
  EXPECT_NE(said.find("Thank you for learning with Trivanta."), std::string::npos) << said;
  EXPECT_EQ(said.find("Gracias"), std::string::npos) << said;
}

// With --keys the window shows ESC beside the picture, and a click on it ends the turn.
TEST(Window, TheOnScreenEscEndsATurn) {
  if (!have_xvfb_and_xdotool()) GTEST_SKIP() << "needs Xvfb and xdotool";
  RunDir dir;
  const std::string log = dir.path() + "/events.log";
  FullScreenWindow window(log, {"--keys"});
  ASSERT_TRUE(window.started()) << "Xvfb did not start";
  const host::KeyLayout layout = host::lay_out(1366, 768, true);
  EXPECT_TRUE(wait_for_file("ventana.tmp", 60)) << slurp("stderr.txt");
  window.click_picture(layout.picture, 280, 197);  // "Aceptar"
  EXPECT_TRUE(wait_for_event(log, "file-deleted ventana.tmp", 20)) << "the dialog answered";
  const host::OnScreenKey& esc = layout.keys.front();
  ASSERT_EQ(esc.key, host::Key::esc);
  window.click(esc.x + esc.size / 2.0, esc.y + esc.size / 2.0);
  EXPECT_TRUE(wait_for_event(log, "file-created borrame.tmp", 20)) << "the question is asked";
  EXPECT_EQ(window.stop(), 0);
}

// A session in the window, recorded with --record, plays again in the harness read for
// read: every event the window logged, in the same order and no other, and the lesson the
// window showed at its end. Its first clicks are zero-length (a touchpad's tap), each
// taken once, and the replay takes them as the window did.
TEST(Window, ARecordedSessionPlaysAgainInTheHarness) {
  if (!have_xvfb_and_xdotool()) GTEST_SKIP() << "needs Xvfb and xdotool";
  RunDir dir;
  const std::string log = dir.path() + "/window.log";
  const host::Viewport picture = host::fit_picture(1366, 768);
  auto tap = [&](const FullScreenWindow& window, int x, int y) {
    double ox, oy;
    host::from_picture(picture, x, y, ox, oy);
    EXPECT_EQ(
        window.xdotool("mousemove " + std::to_string(static_cast<int>(ox)) + " " +
                       std::to_string(static_cast<int>(oy)) + " sleep 0.15 click 1 sleep 0.5"),
        0);
  };
  {
    FullScreenWindow window(log, {"--record", "recorded.movie"});
    ASSERT_TRUE(window.started()) << "Xvfb did not start";
    EXPECT_TRUE(wait_for_file("ventana.tmp", 60)) << slurp("stderr.txt");
    tap(window, 210, 160);  // the kind list
    tap(window, 150, 203);  // "Doble"
    tap(window, 280, 197);  // "Aceptar"
    EXPECT_TRUE(wait_for_event(log, "file-deleted ventana.tmp", 20));
    window.click_picture(picture, 72, 417, "0.4");  // A, at (300, 200)
    window.click_picture(picture, 300, 200, "0.4");
    window.click_picture(picture, 122, 417, "0.4");  // B, at (400, 250)
    window.click_picture(picture, 400, 250, "0.4");
    EXPECT_TRUE(wait_for_event(log, "cursor-shape flecha", 20));
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    EXPECT_EQ(window.stop(), 0);
  }

  const std::string movie = slurp("recorded.movie");
  ASSERT_TRUE(movie.starts_with("trivanta-movie 1\n")) << movie.substr(0, 200);
  std::ofstream("again.movie") << movie << "dump end.bin\n";
  ASSERT_EQ(wait_exit(start({HEADLESS_EXE, "--script", "again.movie", "--log", "again.log"})), 3)
      << slurp("stderr.txt");
  std::vector<std::string> window = events_of(slurp(log)), again = events_of(slurp("again.log"));
  ASSERT_FALSE(window.empty());
  ASSERT_FALSE(again.empty());
  // The exit: 0 for the window's stop, 3 for the harness's at the movie's end.
  EXPECT_EQ(window.back(), " exit 0");
  EXPECT_EQ(again.back(), " exit 3");
  window.pop_back();
  again.pop_back();
  std::string both;
  for (const auto& lines : {window, again}) {
    both += "\n--";
    for (const std::string& line : lines) both += "\n" + line;
  }
  EXPECT_EQ(window, again) << both;
  const std::string end = slurp("end.bin");
  ASSERT_EQ(end.size(), 640u * 480u);
  EXPECT_EQ(end[226 * 640 + 305], 15) << "node A, white, where the window put it";
  EXPECT_EQ(end[276 * 640 + 405], 15) << "node B";
}

// The recording is written as the session goes: killed outright 3 s after a node is
// placed, the window leaves a movie without its end that plays the node in the harness.
TEST(Window, ARecordingOutlivesAKill) {
  if (!have_xvfb_and_xdotool()) GTEST_SKIP() << "needs Xvfb and xdotool";
  RunDir dir;
  const std::string log = dir.path() + "/window.log";
  const host::Viewport picture = host::fit_picture(1366, 768);
  {
    FullScreenWindow window(log, {"--record", "recorded.movie"});
    ASSERT_TRUE(window.started()) << "Xvfb did not start";
    EXPECT_TRUE(wait_for_file("ventana.tmp", 60)) << slurp("stderr.txt");
    window.click_picture(picture, 280, 197);  // "Aceptar"
    EXPECT_TRUE(wait_for_event(log, "file-deleted ventana.tmp", 20));
    window.click_picture(picture, 72, 417, "0.4");  // A, at (300, 200)
    window.click_picture(picture, 300, 200, "0.1");
    ASSERT_TRUE(wait_for_event(log, "node-in A", 20));
    std::this_thread::sleep_for(std::chrono::seconds(3));
    EXPECT_EQ(window.stop(SIGKILL), 1000 + SIGKILL);
  }
  const std::string movie = slurp("recorded.movie");
  ASSERT_TRUE(movie.starts_with("trivanta-movie 1\n")) << movie.substr(0, 200);
  EXPECT_EQ(movie.find(" end\n"), std::string::npos) << "no clean end";
  std::ofstream("again.movie") << movie << "dump end.bin\n";
  ASSERT_EQ(wait_exit(start({HEADLESS_EXE, "--script", "again.movie", "--log", "again.log"})), 3)
      << slurp("stderr.txt");
  const std::vector<std::string> again = events_of(slurp("again.log"));
  EXPECT_EQ(std::count(again.begin(), again.end(), " node-in A"), 1);
  const std::string end = slurp("end.bin");
  ASSERT_EQ(end.size(), 640u * 480u);
  EXPECT_EQ(end[226 * 640 + 305], 15) << "node A, white, where the window put it";
}

// --record to a FIFO that nobody reads: the window runs on, says so, and a stop signal ends
// it with exit code 0; a reader that comes later gets the whole recording, to its end.
TEST(Window, RecordsToAFifoThatNobodyReadsWithoutWaiting) {
  if (!have_xvfb_and_xdotool()) GTEST_SKIP() << "needs Xvfb and xdotool";
  RunDir dir;
  ASSERT_EQ(mkfifo("unread.fifo", 0600), 0);
  ASSERT_EQ(mkfifo("late.fifo", 0600), 0);
  const std::string log = dir.path() + "/window.log";
  {
    FullScreenWindow window(log, {"--record", "unread.fifo"});
    ASSERT_TRUE(window.started()) << "Xvfb did not start";
    EXPECT_TRUE(wait_for_file("ventana.tmp", 60)) << "the program runs: " << slurp("stderr.txt");
    EXPECT_EQ(window.stop(), 0);
    EXPECT_EQ(slurp("stderr.txt"),
              "trivanta: nadie lee aún unread.fifo: la grabación espera a quien la lea\n"
              "trivanta: no se puede escribir unread.fifo: nadie la leyó\n");
  }
  std::string got;
  {
    FullScreenWindow window(log, {"--record", "late.fifo"});
    ASSERT_TRUE(window.started()) << "Xvfb did not start";
    EXPECT_TRUE(wait_for_file("ventana.tmp", 60)) << slurp("stderr.txt");
    const int reader = open("late.fifo", O_RDONLY | O_NONBLOCK);
    ASSERT_GE(reader, 0);
    std::this_thread::sleep_for(std::chrono::milliseconds(1500));  // the next turns open it
    EXPECT_EQ(window.stop(), 0);
    char buffer[4096];
    for (ssize_t n; (n = read(reader, buffer, sizeof buffer)) > 0;) got.append(buffer, n);
    close(reader);
  }
  EXPECT_TRUE(got.starts_with("trivanta-movie 1\n")) << got.substr(0, 200);
  EXPECT_TRUE(got.ends_with(" end\n")) << got.substr(got.size() > 200 ? got.size() - 200 : 0);
}

// Drawn into the window's own surface, only where it changed, the screen shows what SDL's
// software renderer draws of the same moment, pixel for pixel: the first dialog full screen
// with the on-screen keys (the picture sharp bilinear at 1.4 beside them). The picture is
// there: the letterbox black, the picture not.
TEST(Window, ItsPictureIsTheOneSdlsRendererDraws) {
  if (!have_xvfb_and_xdotool()) GTEST_SKIP() << "needs Xvfb and xdotool";
  std::vector<uint32_t> shots[2];
  for (int renderer = 0; renderer < 2; ++renderer) {
    RunDir dir;
    const std::string log = dir.path() + "/events.log";
    FullScreenWindow window(log, {"--keys"}, 1366, 768,
                            {renderer ? "SDL_RENDER_DRIVER=software" : "SDL_RENDER_DRIVER"});
    ASSERT_TRUE(window.started()) << "Xvfb did not start";
    ASSERT_TRUE(wait_for_file("ventana.tmp", 60)) << slurp("stderr.txt");
    std::this_thread::sleep_for(std::chrono::milliseconds(1500));  // drawn and sent
    shots[renderer] = read_x_screen(window.display(), 1366, 768);
    EXPECT_EQ(window.stop(), 0);
  }
  ASSERT_EQ(shots[0].size(), 1366u * 768u);
  size_t differing = 0;
  for (size_t i = 0; i < shots[0].size(); ++i) differing += shots[0][i] != shots[1][i];
  EXPECT_EQ(differing, 0u);
  EXPECT_EQ(shots[0][0], 0u) << "the letterbox";
  EXPECT_GT(std::count_if(shots[0].begin(), shots[0].end(), [](uint32_t p) { return p != 0; }),
            500 * 500)
      << "a picture";
}

// On a 1366 x 768 screen without a window manager, full screen: the picture stands at
// 171, 0 in 1024 x 768, 1.6 screen pixels to the picture's one, and clicks land on what
// is drawn there.
TEST(Window, ClicksLandThroughTheScalingOfAFullScreen) {
  if (!have_xvfb_and_xdotool()) GTEST_SKIP() << "needs Xvfb and xdotool";
  RunDir dir;
  std::string log = dir.path() + "/events.log";
  FullScreenWindow window(log, {});
  ASSERT_TRUE(window.started()) << "Xvfb did not start";
  EXPECT_TRUE(wait_for_file("ventana.tmp", 60)) << slurp("stderr.txt");
  window.click(619, 316);  // "Aceptar" at 280, 197
  EXPECT_TRUE(wait_for_event(log, "file-deleted ventana.tmp", 20)) << "the dialog answered";
  window.click(287, 708);  // the letter K at 72, 442
  EXPECT_TRUE(wait_for_event(log, "cursor-shape cruz", 20)) << "K waits to be placed";
  window.click(651, 320);  // the list area at 300, 200
  EXPECT_TRUE(wait_for_event(log, "cursor-shape flecha", 20)) << "K placed";
  EXPECT_EQ(window.stop(), 0);
}

// Zero-length clicks (a tap, xdotool's click) on the list-kind dialog's drop-down, its
// "Doble" and "Aceptar": each reaches its widget, once, although the dialog polls its
// drop-downs and its button in turn. The list stays open until "Doble" is tapped (a lost
// tap would leave it open, a press seen twice would close it beside its entries), and the
// dialog closes on the tap on "Aceptar".
TEST(Window, ZeroLengthClicksChooseInTheListKindDialog) {
  if (!have_xvfb_and_xdotool()) GTEST_SKIP() << "needs Xvfb and xdotool";
  RunDir dir;
  const std::string log = dir.path() + "/events.log";
  FullScreenWindow window(log, {});
  ASSERT_TRUE(window.started()) << "Xvfb did not start";
  const host::Viewport picture = host::fit_picture(1366, 768);
  EXPECT_TRUE(wait_for_file("ventana.tmp", 60)) << slurp("stderr.txt");
  auto tap = [&](int x, int y) {
    double ox, oy;
    host::from_picture(picture, x, y, ox, oy);
    return window.xdotool("mousemove " + std::to_string(static_cast<int>(ox)) + " " +
                          std::to_string(static_cast<int>(oy)) + " sleep 0.3 click 1 sleep 0.5");
  };
  EXPECT_EQ(tap(210, 160), 0);  // the drop-down of kinds
  EXPECT_TRUE(wait_for_event(log, "file-created combo.tmp", 20)) << "the list opened";
  EXPECT_FALSE(wait_for_event(log, "file-deleted combo.tmp", 0)) << "and stayed open";
  EXPECT_EQ(tap(150, 203), 0);  // "Doble"
  EXPECT_TRUE(wait_for_event(log, "file-deleted combo.tmp", 20)) << "the list closed";
  EXPECT_FALSE(wait_for_event(log, "file-deleted ventana.tmp", 0)) << "the dialog waits";
  EXPECT_EQ(tap(280, 197), 0);  // "Aceptar"
  EXPECT_TRUE(wait_for_event(log, "file-deleted ventana.tmp", 20)) << "the dialog answered";
  EXPECT_EQ(window.stop(), 0);
}

TEST(Window, ADisplayThatCannotBeOpenedIsNamed) {
  RunDir dir;
  pid_t pid =
      start({WINDOW_EXE}, {"DISPLAY=:97", "WAYLAND_DISPLAY", "SDL_VIDEODRIVER", kLeakRules});
  EXPECT_EQ(wait_exit(pid), 1);
  EXPECT_EQ(
      slurp("stderr.txt"),
      "trivanta: no se puede abrir una ventana: no se puede abrir la pantalla \":97\" que nombra "
      "DISPLAY\n");
}

// A lesson that cannot be played is refused before any window opens, naming the file and
// why, with exit code 2: missing, not a movie, a movie of another version, a FIFO nobody
// writes (which must not hang it).
TEST(Window, ALessonItCannotPlayIsRefusedBeforeTheWindow) {
  RunDir dir;
  std::ofstream("script.txt") << "wait 100\nclick 280 197\n";
  std::ofstream("old.movie") << "trivanta-movie 0\n0 0 end\n";
  ASSERT_EQ(mkfifo("fifo.movie", 0600), 0);
  const struct {
    const char* file;
    const char* err;
  } cases[] = {
      {"missing.movie",
       "trivanta: no se puede leer missing.movie: no existe el archivo o el directorio\n"},
      {"script.txt",
       "trivanta: script.txt no es una lección grabada: línea 1: \"wait 100\" no es "
       "\"trivanta-movie 1\": una película de otra versión, o no es una película\n"},
      {"old.movie",
       "trivanta: old.movie no es una lección grabada: línea 1: \"trivanta-movie 0\" no es "
       "\"trivanta-movie 1\": una película de otra versión, o no es una película\n"},
      {"fifo.movie", "trivanta: no se puede leer fifo.movie: no es un archivo normal\n"},
  };
  for (const auto& c : cases) {
    // A display named, so that only the lesson can be what is refused.
    EXPECT_EQ(wait_exit(start({WINDOW_EXE, "--play", c.file}, {"DISPLAY=:97", kLeakRules})), 2)
        << c.file;
    EXPECT_EQ(slurp("stderr.txt"), c.err) << c.file;
  }
  EXPECT_TRUE(dir.pieces_left().empty());
}

// Starts `argv` as start() does, the stop signals blocked in it from its first instruction
// until its main lets them through when `blocked`; returns once it has begun to run the
// executable (the exec closed a pipe the child was given).
pid_t start_and_see_it_exec(const std::vector<std::string>& argv,
                            const std::vector<std::string>& env, bool blocked) {
  sigset_t stop, before;
  sigemptyset(&stop);
  for (int number : {SIGINT, SIGTERM, SIGHUP}) sigaddset(&stop, number);
  int gate[2];
  if (pipe2(gate, O_CLOEXEC) != 0) return -1;
  if (blocked) pthread_sigmask(SIG_BLOCK, &stop, &before);
  pid_t pid = start(argv, env);
  if (blocked) pthread_sigmask(SIG_SETMASK, &before, nullptr);
  close(gate[1]);
  char c;
  while (read(gate[0], &c, 1) < 0 && errno == EINTR) {
  }
  close(gate[0]);
  return pid;
}

// A number from the environment for a longer run by hand, else `otherwise`.
int setting_or(const char* name, int otherwise) {
  const char* value = std::getenv(name);
  return value && *value ? std::atoi(value) : otherwise;
}

// SIGINT, SIGTERM or SIGHUP at random moments of the window's start, through SDL's start,
// the private directory and the icon to a running lesson: every run ends with exit code 0
// and leaves no directory in the runtime directory. A signal in the first milliseconds after
// the exec may come while the system still loads the libraries, before any of the program's
// code runs: the runs that get one are started with the stop signals blocked, as a launcher
// may start a program, and must let them through in main. The others count their moment from
// when the program's handlers are in place, however long the start took to get there (a
// sanitizer build on a busy machine takes tens of milliseconds). For a longer run by hand:
// TRIVANTA_SIGNAL_RUNS, TRIVANTA_SIGNAL_SPREAD_MS, TRIVANTA_SIGNAL_AT_A_TIME, and
// TRIVANTA_SIGNAL_AS_A_SHELL=1 to start every run as a shell does, moments from 0 on.
TEST(Window, AStopSignalAtAnyMomentOfItsStartEndsItCleanly) {
  if (std::system("command -v Xvfb >/dev/null") != 0) GTEST_SKIP() << "needs Xvfb";
  const int runs = setting_or("TRIVANTA_SIGNAL_RUNS", 40);
  const int spread_ms = setting_or("TRIVANTA_SIGNAL_SPREAD_MS", 1500);
  const int at_a_time = setting_or("TRIVANTA_SIGNAL_AT_A_TIME", 4);
  const bool as_a_shell = setting_or("TRIVANTA_SIGNAL_AS_A_SHELL", 0) == 1;
  // The runs started blocked get their signal this early after the exec.
  constexpr int kEarlyMs = 20;
  ScratchDir home;
  const fs::path runtime = home.path() + "/runtime";
  fs::create_directory(runtime);
  fs::permissions(runtime, fs::perms::owner_all, fs::perm_options::replace);
  Xvfb x;
  ASSERT_NE(x.display(), "") << "Xvfb did not start";
  const std::vector<std::string> argv{WINDOW_EXE, "--data", RUN_DIR};
  const std::vector<std::string> env{"DISPLAY=" + x.display(),
                                     "SDL_VIDEODRIVER",
                                     "WAYLAND_DISPLAY",
                                     "SDL_AUDIODRIVER=dummy",
                                     "TRIVANTA_EVENT_LOG",
                                     "XDG_RUNTIME_DIR=" + runtime.string(),
                                     kLeakRules};
  std::mt19937 random(21);
  const int signals[] = {SIGINT, SIGTERM, SIGHUP};
  struct Run {
    pid_t pid;
    int signal, after_ms;
    bool blocked;
    std::chrono::steady_clock::time_point started;
  };
  // One run in four in the first milliseconds after the exec; of the others, half in the part
  // of the start where SDL and the window open, the rest anywhere in the spread.
  auto moment_of = [&](int i) {
    auto between = [&](int a, int b) { return std::uniform_int_distribution<int>(a, b)(random); };
    if (as_a_shell) return between(0, spread_ms);
    if (i % 4 == 0) return between(0, kEarlyMs - 1);
    if (i % 2 == 1) return between(0, std::min(spread_ms, 400));
    return between(0, spread_ms);
  };
  int clean = 0;
  std::string faults;
  for (int first = 0; first < runs; first += at_a_time) {
    std::vector<Run> batch;
    for (int i = first; i < std::min(runs, first + at_a_time); ++i) {
      const int after_ms = moment_of(i);
      const bool blocked = !as_a_shell && i % 4 == 0;
      const pid_t pid = start_and_see_it_exec(argv, env, blocked);
      if (!as_a_shell && !blocked && !wait_until_it_catches_stop_signals(pid))
        faults += "\n  run " + std::to_string(i) + ": no handlers in place within 20 s";
      batch.push_back({pid, signals[i % 3], after_ms, blocked, std::chrono::steady_clock::now()});
    }
    std::vector<Run> by_moment = batch;
    std::sort(by_moment.begin(), by_moment.end(), [](const Run& a, const Run& b) {
      return a.started + std::chrono::milliseconds(a.after_ms) <
             b.started + std::chrono::milliseconds(b.after_ms);
    });
    for (const Run& r : by_moment) {
      std::this_thread::sleep_until(r.started + std::chrono::milliseconds(r.after_ms));
      kill(r.pid, r.signal);
    }
    for (const Run& r : batch) {
      // However loaded the machine, a stopped window ends within this.
      const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(30);
      int status = 0;
      pid_t done = 0;
      while ((done = waitpid(r.pid, &status, WNOHANG)) == 0 &&
             std::chrono::steady_clock::now() < until)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
      std::string outcome;
      if (done == 0) {
        kill(r.pid, SIGKILL);
        waitpid(r.pid, &status, 0);
        outcome = "still running";
      } else if (WIFSIGNALED(status)) {
        outcome = std::string("killed by ") + strsignal(WTERMSIG(status));
      } else if (WEXITSTATUS(status) != 0) {
        outcome = "exit " + std::to_string(WEXITSTATUS(status));
      }
      if (outcome.empty())
        ++clean;
      else
        faults += std::string("\n  ") + strsignal(r.signal) + " after " +
                  std::to_string(r.after_ms) + " ms" + (r.blocked ? " (started blocked)" : "") +
                  ": " + outcome;
    }
  }
  std::vector<std::string> left;
  for (const auto& e : fs::directory_iterator(runtime)) left.push_back(e.path().filename());
  std::printf("%d of %d runs ended with exit code 0; %zu directories left\n", clean, runs,
              left.size());
  EXPECT_EQ(clean, runs) << faults << "\n" << slurp("stderr.txt");
  EXPECT_TRUE(left.empty()) << left.front();
}

// The window's icon file as a link to an endless device, as a FIFO nobody writes or cut
// short: the window starts without its icon, says why (in English too, when it speaks
// English), and stops on SIGTERM.
TEST(Window, AnIconThatIsNoFileLeavesTheWindowWithoutItsIcon) {
  const struct {
    const char* kind;
    const char* language;
    const char* why;
  } cases[] = {
      {"a link to /dev/zero", "es",
       "trivanta: aviso: la ventana no tiene icono: poke9-3.icc: no es un archivo normal\n"},
      {"a FIFO", "en",
       "trivanta: warning: the window has no icon: poke9-3.icc: not a regular file\n"},
      {"a file cut short", "es",
       "trivanta: aviso: la ventana no tiene icono: poke9-3.icc: es más corto que una imagen\n"},
  };
  for (const auto& [kind, language, why] : cases) {
    RunDir dir;
    fs::remove("poke9-3.icc");
    if (std::string(kind) == "a link to /dev/zero")
      fs::create_symlink("/dev/zero", "poke9-3.icc");
    else if (std::string(kind) == "a FIFO")
      ASSERT_EQ(mkfifo("poke9-3.icc", 0600), 0);
    else
      std::ofstream("poke9-3.icc") << "0123456789";
    pid_t pid = start({WINDOW_EXE, "--lang", language},
                      {"SDL_VIDEODRIVER=offscreen", "SDL_AUDIODRIVER=dummy",
                       "TRIVANTA_EVENT_LOG=events.log", kLeakRules});
    EXPECT_TRUE(wait_for_event("events.log", "mode graphics", 60))
        << kind << ": " << slurp("stderr.txt");
    kill(pid, SIGTERM);
    EXPECT_EQ(wait_exit(pid), 0) << kind;
    const std::string said = slurp("stderr.txt");
    EXPECT_NE(said.find(why), std::string::npos) << kind << ": " << said;
  }
}

}  // namespace
