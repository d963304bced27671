// One table of lesson files over the three hosts: the harness (--script), the window
// (--play, under Xvfb) and the page (its export web_lesson_check, in Node.js on the page's
// own module). Each takes and refuses exactly the files the table says, with the same
// one-line reason in the same language (Spanish, or English where the row says so), before
// its program starts (the harness) or its window opens (the window), none lets a control
// byte of a file reach the terminal, and each says once that a file cut off has no end.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "host/lesson/limits.h"
#include "processes.h"

namespace {

namespace fs = std::filesystem;

const std::string kHead = "trivanta-movie 1\n";

struct LessonCase {
  std::string name;  // what the file is
  std::string text;
  bool taken;
  std::string says;  // a refusal's reason, or for a file taken the note on it ("" for none)
  std::string language = "es";  // the run's (--lang), the page's

  // The note on a file cut off in the case's language: how it begins after the file's name,
  // what a host's warning begins with, and what the page names the file.
  std::string no_end() const { return language == "en" ? "has no end" : "no tiene final"; }
  std::string warning() const { return language == "en" ? ": warning: " : ": aviso: "; }
  std::string the_lesson() const { return language == "en" ? "the lesson" : "la lección"; }
};

std::string replaced_all(std::string text, const std::string& from, const std::string& to) {
  for (size_t at = 0; (at = text.find(from, at)) != std::string::npos; at += to.size())
    text.replace(at, from.size(), to);
  return text;
}

std::vector<LessonCase> lesson_cases() {
  const std::string lesson = slurp(std::string(LESSONS_DIR) + "/sencilla-es.movie");
  // Cut in the middle of a line, as a crash leaves a recording written as it goes.
  const size_t cut = lesson.find('\n', lesson.size() / 2) + 6;
  const int whole_lines = static_cast<int>(std::count(lesson.begin(), lesson.begin() + cut, '\n'));
  std::string huge = kHead;
  const std::string comment = std::string("#").append(1000, 'c') + "\n";
  while (huge.size() <= host::kLargestLessonBytes) huge += comment;
  const std::string later =
      " ms es más tarde de lo que dura una lección como mucho (43200000 ms, 12 horas)";
  const std::string skip = " lecturas es más de lo que cabe en una lección (433000000)";
  const std::string rate =
      " ms: más de las que hace una sesión (10 por ms, 1000000 más como mucho)";
  const std::string plain =
      ": la imagen de una lección lleva un nombre de archivo simple (sin carpeta, sin espacios "
      "ni bytes de control, sin '.' al principio), y se escribe en la carpeta de salida";
  return {
      {"a shipped lesson", lesson, true, ""},
      {"the lesson with CRLF line ends", replaced_all(lesson, "\n", "\r\n"), true, ""},
      {"the lesson without its last newline", lesson.substr(0, lesson.size() - 1), true, ""},
      {"the lesson cut off mid-line", lesson.substr(0, cut), true,
       "no tiene final: se corta tras la línea " + std::to_string(whole_lines)},
      {"the lesson cut off mid-line, in English", lesson.substr(0, cut), true,
       "has no end: it was cut off after line " + std::to_string(whole_lines), "en"},
      {"the latest moment", kHead + "0 0 port 0\n43200000 0 end\n", true, ""},
      {"the most reads at once", kHead + "0 999999 kbhit 0\n", true, "no tiene final"},
      {"the most reads in 12 hours", kHead + "43200000 432999999 kbhit 0\n", true,
       "no tiene final"},
      {"a picture under a plain name", kHead + "0 0 port 0\n5 0 end\ndump fin.bin\n", true, ""},
      {"a moment past 12 hours", kHead + "43200001 0 end\n", false,
       "línea 2: el momento \"43200001\"" + later},
      {"a moment past 12 hours, in English", kHead + "43200001 0 end\n", false,
       "line 2: the time \"43200001\" ms is later than a lesson can last (43200000 ms, 12 hours)",
       "en"},
      {"an end at 10^12 ms", kHead + "0 0 port 0\n1000000000000 0 end\n", false,
       "línea 3: el momento \"1000000000000\"" + later},
      {"an end at 2^64 - 1 ms", kHead + "0 0 port 0\n18446744073709551615 0 end\n", false,
       "línea 3: el momento \"18446744073709551615\"" + later},
      {"10^12 idle reads in one skip", kHead + "0 0 port 0\n100000 1000000000000 end\n", false,
       "línea 3: un salto de \"1000000000000\"" + skip},
      {"a skip that wraps the count", kHead + "0 0 port 0\n5 18446744073709551615 end\n", false,
       "línea 3: un salto de \"18446744073709551615\"" + skip},
      {"one read too many at once", kHead + "0 1000000 kbhit 0\n", false,
       "línea 2: 1000001 lecturas hasta los 0" + rate},
      {"one read too many in 12 hours", kHead + "43200000 433000000 kbhit 0\n", false,
       "línea 2: 433000001 lecturas hasta los 43200000" + rate},
      {"a picture up a folder", kHead + "0 0 dump ../../x.bin\n", false,
       "línea 2: dump \"../../x.bin\"" + plain},
      {"a picture at an absolute path", kHead + "0 0 port 0\n5 0 end\nshot /tmp/x.png\n", false,
       "línea 4: shot \"/tmp/x.png\"" + plain},
      {"a bad mouse answer", kHead + "5 0 mouse 9 1 1\n", false,
       "línea 2: respuesta de mouse no válida \"9\""},
      {"a bad mouse answer, in English", kHead + "5 0 mouse 9 1 1\n", false,
       "line 2: bad mouse answer \"9\"", "en"},
      {"escape sequences", kHead + "0 0 \x1b]0;owned\x07\x1b[2J\n", false,
       "línea 2: línea desconocida \"0 0 \\x1b]0;owned\\x07\\x1b[2J\""},
      {"a line of 1 MiB", kHead + "0 0 " + std::string(1 << 20, 'x') + "\n", false,
       "línea 2: línea desconocida \"0 0 " + std::string(36, 'x') + "\"…"},
      {"NUL bytes", kHead + std::string("0 0 po\0rt 0\n", 12), false,
       "línea 2: línea desconocida \"0 0 po\\x00rt 0\""},
      {"a file over 16 MiB", huge, false, "de más de 16 MiB"},
  };
}

// Whether `text` holds a byte that would reach a terminal as a control (a line's end aside).
bool has_control_byte(const std::string& text) {
  for (const char c : text)
    if ((c >= 0 && c < 0x20 && c != '\n') || c == 0x7f) return true;
  return false;
}

size_t count_of(const std::string& text, const std::string& part) {
  size_t n = 0;
  for (size_t at = 0; (at = text.find(part, at)) != std::string::npos; at += part.size()) ++n;
  return n;
}

// (Built by appending: GCC 12 warns wrongly of "x" + a temporary string.)
std::string file_of(size_t i) { return std::string("lesson").append(std::to_string(i)) + ".movie"; }
std::string folder_of(size_t i) { return std::string("w").append(std::to_string(i)); }

// A host's standard error on a file: for one refused, its one line ends with the reason;
// for one taken, the note on it once as a warning, or no note; never a control byte of the
// file.
void expect_said(const LessonCase& c, const std::string& said) {
  EXPECT_FALSE(has_control_byte(said)) << said;
  if (!c.taken) {
    EXPECT_EQ(count_of(said, "\n"), 1u) << said;
    EXPECT_NE(said.find(": " + c.says + "\n"), std::string::npos) << said;
  } else {
    EXPECT_EQ(count_of(said, c.no_end()), c.says.empty() ? 0u : 1u) << said;
    EXPECT_EQ(count_of(said, c.warning()), c.says.empty() ? 0u : 1u) << said;
    EXPECT_NE(said.find(c.says), std::string::npos) << said;
  }
}

// The exit code of `pid` by `deadline`, or -1 (it is then stopped): a window that opened
// where it should have refused stays open.
int exit_by(pid_t pid, std::chrono::steady_clock::time_point deadline) {
  for (;;) {
    int status = 0;
    if (waitpid(pid, &status, WNOHANG) == pid) return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    if (std::chrono::steady_clock::now() > deadline) break;
    usleep(100000);
  }
  kill(pid, SIGKILL);
  wait_exit(pid);
  return -1;
}

// What a host said of one file: whether it took it, and its standard error.
struct Heard {
  bool taken = false;
  std::string said;
};

// The harness: a file refused ends it with exit code 2 before the program starts (its event
// log stays empty); a file taken starts the program.
Heard harness_on(const std::string& file, const std::string& language) {
  const pid_t pid = start(
      {HEADLESS_EXE, "--lang", language, "--script", file, "--data", RUN_DIR, "--log", "h.log"});
  const int code = wait_exit(pid);
  Heard h{!slurp("h.log").empty(), slurp("stderr.txt")};
  if (!h.taken) {
    EXPECT_EQ(code, 2) << file;
  }
  fs::remove("h.log");
  return h;
}

// The page: web/lesson_check.mjs's line for each file, in order, told in its case's language.
std::vector<Heard> page_on(const std::string& module, const std::vector<LessonCase>& cases) {
  std::string command = "node " + std::string(SOURCE_DIR) + "/web/lesson_check.mjs " + module;
  for (size_t i = 0; i < cases.size(); ++i)
    command.append(" --lang ").append(cases[i].language).append(" ").append(file_of(i));
  EXPECT_EQ(std::system((command + " >page.txt 2>page-err.txt").c_str()), 0)
      << slurp("page-err.txt");
  std::vector<Heard> heard;
  std::istringstream in(slurp("page.txt"));
  for (std::string line; std::getline(in, line);) {
    const std::string key = "\"message\":\"";
    const size_t from = line.find(key) + key.size();
    std::string message = line.substr(from, line.rfind('"') - from);
    message = replaced_all(replaced_all(message, "\\\\", "\x01"), "\\\"", "\"");
    heard.push_back(
        {line.find("\"taken\":true") != std::string::npos, replaced_all(message, "\x01", "\\")});
  }
  return heard;
}

TEST(LessonHosts, TheHarnessTheWindowAndThePageTakeAndRefuseTheSameFiles) {
  if (!have_xvfb_and_xdotool()) GTEST_SKIP() << "needs Xvfb";
  const std::vector<LessonCase> cases = lesson_cases();
  ScratchDir dir;
  for (size_t i = 0; i < cases.size(); ++i)
    std::ofstream(file_of(i), std::ios::binary) << cases[i].text;

  // The window, every file at once on one X server, each in a folder of its own: a refused
  // file ends it with exit code 2 before its window opens (the event log is made just after).
  Xvfb x;
  ASSERT_NE(x.display(), "") << "Xvfb did not start";
  std::vector<pid_t> windows;
  for (size_t i = 0; i < cases.size(); ++i) {
    fs::create_directory(folder_of(i));
    fs::current_path(folder_of(i));
    windows.push_back(
        start({WINDOW_EXE, "--lang", cases[i].language, "--play", fs::path("..") / file_of(i),
               "--data", RUN_DIR},
              {"DISPLAY=" + x.display(), "SDL_VIDEODRIVER", "WAYLAND_DISPLAY",
               "SDL_AUDIODRIVER=dummy", "TRIVANTA_EVENT_LOG=events.log", kLeakRules}));
    fs::current_path("..");
  }
  // However loaded the machine, every window has opened or ended by then.
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(120);

  for (size_t i = 0; i < cases.size(); ++i) {
    const LessonCase& c = cases[i];
    SCOPED_TRACE(c.name);
    const Heard h = harness_on(file_of(i), c.language);
    EXPECT_EQ(h.taken, c.taken) << h.said;
    expect_said(c, h.said);
  }

  for (size_t i = 0; i < cases.size(); ++i) {
    const LessonCase& c = cases[i];
    SCOPED_TRACE(c.name);
    const std::string folder = folder_of(i) + "/";
    if (c.taken) {
      EXPECT_TRUE(wait_for_file(folder + "events.log", 120)) << "no window opened";
      kill(windows[i], SIGTERM);
      EXPECT_EQ(wait_exit(windows[i]), 0);
    } else {
      EXPECT_EQ(exit_by(windows[i], deadline), 2);
      EXPECT_FALSE(fs::exists(folder + "events.log")) << "a window opened";
    }
    expect_said(c, slurp(folder + "stderr.txt"));
  }

  // The page: the same answers from the export, the reason in the same words.
  const std::string module = std::string(SOURCE_DIR) + "/build-web/trivanta.js";
  if (!fs::exists(module) || std::system("command -v node >/dev/null") != 0)
    GTEST_SKIP() << "the page's column needs node and the page's build (scripts/build_web.sh "
                    "page); the harness's and the window's were checked";
  const std::vector<Heard> page = page_on(module, cases);
  ASSERT_EQ(page.size(), cases.size()) << slurp("page-err.txt");
  for (size_t i = 0; i < cases.size(); ++i) {
    const LessonCase& c = cases[i];
    SCOPED_TRACE(c.name);
    EXPECT_EQ(page[i].taken, c.taken) << page[i].said;
    if (!c.taken || c.says.empty())
      EXPECT_EQ(page[i].said, c.says);
    else
      EXPECT_EQ(page[i].said.rfind(c.the_lesson() + " " + c.says, 0), 0u) << page[i].said;
  }
}

}  // namespace
