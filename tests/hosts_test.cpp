// The host executables as processes: their command lines, the harness's refusals of bad
// input and of outputs it cannot write, stop signals for both hosts, and the window's
// message without a display.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>
#include <vector>

#include "gfx/host/key_strip.h"
#include "test_machine.h"

namespace {

namespace fs = std::filesystem;

// A scratch directory holding the program's pictures, for one process run.
class RunDir : public ScratchDir {
 public:
  RunDir() {
    for (const auto& e : fs::directory_iterator(RUN_DIR)) {
      std::string ext = e.path().extension();
      if (ext == ".icc" || ext == ".fcc") fs::copy_file(e.path(), e.path().filename());
    }
  }
  std::vector<std::string> pieces_left() const {
    std::vector<std::string> left;
    for (const auto& e : fs::directory_iterator(path()))
      if (e.path().extension() == ".tmp") left.push_back(e.path().filename());
    return left;
  }
};

// Starts `argv` in the current directory with stdout and stderr to files; returns its pid.
// `env` entries NAME=VALUE are set, a bare NAME is unset.
pid_t start(const std::vector<std::string>& argv, const std::vector<std::string>& env = {}) {
  pid_t pid = fork();
  if (pid == 0) {
    if (!freopen("stdout.txt", "w", stdout) || !freopen("stderr.txt", "w", stderr)) _exit(126);
    for (const std::string& e : env) {
      if (e.find('=') == std::string::npos)
        unsetenv(e.c_str());
      else
        putenv(const_cast<char*>(e.c_str()));
    }
    std::vector<char*> args;
    for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    execv(args[0], args.data());
    _exit(127);
  }
  return pid;
}

int wait_exit(pid_t pid) {
  int status = 0;
  waitpid(pid, &status, 0);
  return WIFEXITED(status) ? WEXITSTATUS(status) : 1000 + WTERMSIG(status);
}

bool wait_for_file(const std::string& name, int seconds) {
  auto until = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
  while (std::chrono::steady_clock::now() < until) {
    if (fs::exists(name)) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  return false;
}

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
  struct Case {
    const char* what;
    std::vector<std::string> args;  // after the executable; "script" is written from `script`
    std::string script;
    int exit_code;
    const char* says;
  };
  const std::string nul_script = std::string("wait 10\n# a\0 comment\n", 21);
  const Case cases[] = {
      {"a directory", {"--script", "."}, "", 2, "is a directory"},
      {"an oversized script", {"--script", "big"}, "", 2, "larger than 16 MiB"},
      {"an overlong line",
       {"--script", "script"},
       "wait 1\ntype " + std::string(5000, 'a'),
       2,
       "line 2"},
      {"a NUL byte", {"--script", "script"}, nul_script, 2, "line 2"},
      {"a plus sign", {"--script", "script"}, "wait +5\n", 2, "line 1"},
      {"grace with letters", {"--script", "script", "--grace", "10abc"}, "wait 1\n", 2, "--grace"},
      {"grace in hex", {"--script", "script", "--grace", "0x10"}, "wait 1\n", 2, "--grace"},
      {"two scripts", {"--script", "script", "--script", "script"}, "wait 1\n", 2, "twice"},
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
  };
  for (const Case& c : cases) {
    RunDir dir;
    std::ofstream("script", std::ios::binary) << c.script;
    { std::ofstream("big"); }
    fs::resize_file("big", (16u << 20) + 1);
    std::vector<std::string> argv{HEADLESS_EXE};
    argv.insert(argv.end(), c.args.begin(), c.args.end());
    EXPECT_EQ(wait_exit(start(argv)), c.exit_code) << c.what;
    std::string err = slurp("stderr.txt");
    EXPECT_NE(err.find(c.says), std::string::npos) << c.what << ": " << err;
    EXPECT_TRUE(dir.pieces_left().empty()) << c.what;
  }
}

// Built with the sanitizers, the window host would report what the system's libraries
// (SDL's video and audio back ends, loaded and unloaded at run time) leave allocated at
// exit; the program's own leaks are looked for in the harness, which runs the same code.
const std::string kLeakRules = "ASAN_OPTIONS=detect_leaks=0";

// Columns of a UTF-8 line, one per character.
size_t columns(std::string_view line) {
  return std::count_if(line.begin(), line.end(), [](char c) { return (c & 0xC0) != 0x80; });
}

// Both programs: the help in the language the program would speak (the window's follows the
// environment, the harness's only --lang), lines that fit a terminal, the version, and a
// refused command line worded alike.
TEST(BothPrograms, HelpVersionAndRefusalsSayTheSame) {
  struct Program {
    const char* exe;
    std::string name;
    const char* help_under_english_locale;
  };
  const Program programs[] = {{WINDOW_EXE, "trivanta", "usage: "},
                              {HEADLESS_EXE, "trivanta-headless", "uso: "}};
  struct Case {
    std::vector<std::string> args;
    std::string lang_variable;  // LANG's value
    int exit_code;
    std::string out_begins;  // "$" stands for the program's name
    std::string err;
  };
  for (const Program& p : programs) {
    const Case cases[] = {
        {{"--help"}, "LANG=C.UTF-8", 0, "uso: $ ", ""},
        {{"--lang", "en", "-h"}, "LANG=es_ES.UTF-8", 0, "usage: $ ", ""},
        {{"--he"}, "LANG=en_US.UTF-8", 0, p.help_under_english_locale + std::string("$ "), ""},
        {{"--version"},
         "LANG=C.UTF-8",
         0,
         "$ " TRIVANTA_VERSION "\nCopyright (C) 2026 The Trivanta developers\n",
         ""},
        {{"--bogus"}, "LANG=C.UTF-8", 2, "", "$: unknown option '--bogus'\nTry '$ --help'.\n"},
        {{"--lang=fr"}, "LANG=C.UTF-8", 2, "", "$: no language 'fr' (es, en)\nTry '$ --help'.\n"},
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
      EXPECT_EQ(wait_exit(start(argv, {c.lang_variable, "LANGUAGE", "LC_ALL", "LC_MESSAGES",
                                       "DISPLAY", "WAYLAND_DISPLAY", kLeakRules})),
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
  EXPECT_NE(said.find(std::string("pictures from ") + RUN_DIR), std::string::npos) << said;
  EXPECT_NE(said.find("screen pieces in " + (root / "runtime/trivanta-").string()),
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
            "trivanta: warning: 3 picture and letter files are missing in the current directory "
            "(nube.icc, trian.icc, colores.fcc); start the program with ./run.sh, from "
            "build/run, or with --data DIR\n");
}

// The window started from a home folder with --data: it says where it reads and writes,
// its pieces are in the run's private directory, and a stop leaves nothing anywhere.
TEST(Window, FromAnUnrelatedDirectoryItKeepsItsPiecesToItself) {
  ScratchDir home;
  fs::create_directory("runtime");
  const std::string runtime = home.path() + "/runtime";
  pid_t pid = start({WINDOW_EXE, "--data", RUN_DIR, "--verbose"},
                    {"SDL_VIDEODRIVER=offscreen", "SDL_AUDIODRIVER=dummy", "TRIVANTA_EVENT_LOG",
                     "XDG_RUNTIME_DIR=" + runtime, kLeakRules});
  const std::string piece_dir = wait_for_piece_in(runtime, "ventana.tmp", 60);
  ASSERT_NE(piece_dir, "") << slurp("stderr.txt");
  kill(pid, SIGTERM);
  EXPECT_EQ(wait_exit(pid), 0);
  EXPECT_EQ(slurp("stderr.txt"), std::string(fs::path(WINDOW_EXE).filename()) + ": pictures from " +
                                     RUN_DIR + "; screen pieces in " + piece_dir +
                                     " (removed at the end)\n");
  EXPECT_TRUE(fs::is_empty(runtime));
  EXPECT_EQ(home.listing(), "runtime stderr.txt stdout.txt");
}

bool have_xvfb_and_xdotool() {
  return std::system("command -v Xvfb >/dev/null && command -v xdotool >/dev/null") == 0;
}

// The window program full screen on a 1366 x 768 Xvfb of its own, with more `options`
// and its event log in `log`; clicks at screen positions go through xdotool.
class FullScreenWindow {
 public:
  FullScreenWindow(const std::string& log, const std::vector<std::string>& options) {
    // Xvfb finds a free display itself, so that tests side by side never share one.
    fs::remove("stdout.txt");
    xvfb_ = start({"/usr/bin/env", "Xvfb", "-displayfd", "1", "-screen", "0", "1366x768x24",
                   "-nolisten", "tcp"});
    auto until = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (display_.empty() && std::chrono::steady_clock::now() < until) {
      const std::string said = slurp("stdout.txt");
      if (!said.empty() && said.back() == '\n') {
        display_ = ":";  // appended, as GCC 12 warns wrongly of ":" + ... here
        display_.append(said, 0, said.size() - 1);
      } else {
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
      }
    }
    if (display_.empty()) return;
    std::vector<std::string> argv{WINDOW_EXE, "--fullscreen"};
    argv.insert(argv.end(), options.begin(), options.end());
    app_ = start(argv, {"DISPLAY=" + display_, "SDL_VIDEODRIVER", "WAYLAND_DISPLAY",
                        "SDL_AUDIODRIVER=dummy", "TRIVANTA_EVENT_LOG=" + log, kLeakRules});
  }
  ~FullScreenWindow() {
    if (app_ > 0) stop();
    kill(xvfb_, SIGTERM);
    wait_exit(xvfb_);
  }

  bool started() const { return app_ > 0; }
  const std::string& display() const { return display_; }
  // xdotool's COMMANDS on this display; its exit code.
  int xdotool(const std::string& commands) const {
    return std::system(("DISPLAY=" + display_ + " xdotool " + commands).c_str());
  }
  // A click as a hand makes it, the button held 100 ms (a zero-length click can still be
  // missed by a dialog that polls two groups of widgets in turn).
  void click(double screen_x, double screen_y, const char* pause = "0.3") const {
    EXPECT_EQ(xdotool("mousemove " + std::to_string(static_cast<int>(screen_x)) + " " +
                      std::to_string(static_cast<int>(screen_y)) +
                      " sleep 0.2 mousedown 1 sleep 0.1 mouseup 1 sleep " + pause),
              0);
  }
  // A click on picture pixel (x, y) of a picture shown at `picture`.
  void click_picture(const host::Viewport& picture, int x, int y, const char* pause = "0.3") const {
    double ox, oy;
    host::from_picture(picture, x, y, ox, oy);
    click(ox, oy, pause);
  }
  // Stops the program with SIGTERM; its exit code.
  int stop() {
    kill(app_, SIGTERM);
    const int code = wait_exit(app_);
    app_ = -1;
    return code;
  }

 private:
  pid_t xvfb_ = -1, app_ = -1;
  std::string display_;
};

// Whether `log` holds a line ending with `event` now (0) or within `seconds`.
bool wait_for_event(const std::string& log, const std::string& event, int seconds) {
  auto until = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
  for (;;) {
    std::istringstream in(slurp(log));
    for (std::string line; std::getline(in, line);)
      if (line.size() >= event.size() &&
          line.compare(line.size() - event.size(), event.size(), event) == 0)
        return true;
    if (std::chrono::steady_clock::now() >= until) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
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

// The events of an event log without their times.
std::vector<std::string> events_of(const std::string& log) {
  std::vector<std::string> events;
  std::istringstream in(log);
  long ms;
  for (std::string what; in >> ms && std::getline(in, what);) events.push_back(what);
  return events;
}

// A session in the window, recorded with --record, plays again in the harness: the same
// events in the same order, and the list the window built on the screen.
TEST(Window, ARecordedSessionPlaysAgainInTheHarness) {
  if (!have_xvfb_and_xdotool()) GTEST_SKIP() << "needs Xvfb and xdotool";
  RunDir dir;
  const std::string log = dir.path() + "/window.log";
  {
    FullScreenWindow window(log, {"--record", "recorded.txt"});
    ASSERT_TRUE(window.started()) << "Xvfb did not start";
    const host::Viewport picture = host::fit_picture(1366, 768);
    EXPECT_TRUE(wait_for_file("ventana.tmp", 60)) << slurp("stderr.txt");
    window.click_picture(picture, 280, 197, "0.4");  // "Aceptar"
    EXPECT_TRUE(wait_for_event(log, "file-deleted ventana.tmp", 20));
    window.click_picture(picture, 72, 417, "0.4");  // A, at (300, 200)
    window.click_picture(picture, 300, 200, "0.4");
    window.click_picture(picture, 122, 417, "0.4");  // B, at (400, 250)
    window.click_picture(picture, 400, 250, "0.4");
    EXPECT_TRUE(wait_for_event(log, "cursor-shape flecha", 20));
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    EXPECT_EQ(window.stop(), 0);
  }

  std::ofstream("again.txt") << slurp("recorded.txt") << "dump end.bin\n";
  ASSERT_EQ(wait_exit(start(
                {HEADLESS_EXE, "--script", "again.txt", "--log", "again.log", "--grace", "0"})),
            3)
      << slurp("stderr.txt");
  // The window's events up to its stop, each in the harness too and in the same order; the
  // harness, never slower than the window, may have gone a step further by the same time.
  std::vector<std::string> window = events_of(slurp(log)), again = events_of(slurp("again.log"));
  ASSERT_FALSE(window.empty());
  window.pop_back();  // the window's "exit 0", the harness's own stop after the last command
  if (!window.empty() && window.back() == " silence") window.pop_back();
  std::string both;
  for (const auto& lines : {window, again}) {
    both += "\n--";
    for (const std::string& line : lines) both += "\n" + line;
  }
  ASSERT_GE(again.size(), window.size()) << both;
  EXPECT_TRUE(std::equal(window.begin(), window.end(), again.begin())) << both;
  const std::string end = slurp("end.bin");
  ASSERT_EQ(end.size(), 640u * 480u);
  EXPECT_EQ(end[226 * 640 + 305], 15) << "node A, white, where the window put it";
  EXPECT_EQ(end[276 * 640 + 405], 15) << "node B";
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
  EXPECT_EQ(slurp("stderr.txt"),
            "trivanta: cannot open a window: cannot open the display \":97\" named in DISPLAY\n");
}

}  // namespace
