// Whole sessions: trivanta-headless runs the program in a scratch copy of the run
// directory, driven by the scripts in tests/e2e; checks look at dumps, the log, the
// standard output, the exit code and the files left behind.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "services/graphics.h"
#include "test_machine.h"

namespace {

namespace fs = std::filesystem;

class Session {
 public:
  explicit Session(const std::string& script, const std::string& text = "", int grace_ms = 2000,
                   const std::function<void(const fs::path&)>& prepare = nullptr,
                   const std::string& options = "") {
    char tmpl[] = "/tmp/trivanta-e2e-XXXXXX";
    dir_ = mkdtemp(tmpl);
    for (const auto& e : fs::directory_iterator(RUN_DIR)) {
      std::string ext = e.path().extension();
      if (ext == ".icc" || ext == ".fcc") fs::copy_file(e.path(), dir_ / e.path().filename());
    }
    if (prepare) prepare(dir_);
    if (text.empty())
      fs::copy_file(fs::path(E2E_DIR) / script, dir_ / "script.txt");
    else
      std::ofstream(dir_ / "script.txt") << text;
    // A session that hangs is stopped after two minutes (and then fails its checks).
    std::string command = "cd '" + dir_.string() +
                          "' && timeout 120 '" HEADLESS_EXE
                          "' --script script.txt --log log.txt --grace " +
                          std::to_string(grace_ms) + " " + options + " > stdout.txt 2> stderr.txt";
    int status = std::system(command.c_str());
    exit_code_ = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    log_ = slurp(dir_ / "log.txt");
    out_ = slurp(dir_ / "stdout.txt");
    err_ = slurp(dir_ / "stderr.txt");
  }
  ~Session() {
    std::error_code ec;
    fs::remove_all(dir_, ec);
  }

  int exit_code() const { return exit_code_; }
  const std::string& log() const { return log_; }
  const std::string& out() const { return out_; }
  const std::string& err() const { return err_; }
  int count(const std::string& text) const {
    int n = 0;
    for (size_t at = log_.find(text); at != std::string::npos; at = log_.find(text, at + 1)) ++n;
    return n;
  }
  // Colour index at (x, y) of a dump the script wrote.
  int at(const std::string& dump, int x, int y) {
    const std::string& d = load(dump);
    if (d.size() != 640u * 480u) return -1;
    return static_cast<unsigned char>(d[y * 640 + x]);
  }
  // Whether a line of `colour` passes within a pixel of the point t along it.
  bool line_near(const std::string& dump, int x1, int y1, int x2, int y2, double t, int colour) {
    int x = static_cast<int>(x1 + (x2 - x1) * t + 0.5),
        y = static_cast<int>(y1 + (y2 - y1) * t + 0.5);
    for (int dy = -1; dy <= 1; ++dy)
      for (int dx = -1; dx <= 1; ++dx)
        if (at(dump, x + dx, y + dy) == colour) return true;
    return false;
  }
  // Character at (column, row) of a dump made in text mode.
  int text_at(const std::string& dump, int column, int row) {
    const std::string& d = load(dump);
    if (d.size() != 80u * 25u * 2u) return -1;
    return static_cast<unsigned char>(d[(row * 80 + column) * 2]);
  }
  // Pixels of the list area that are neither background nor the blue fan.
  int marks_in_list_area(const std::string& dump) {
    int n = 0;
    for (int y = 64; y <= 400; ++y)
      for (int x = 0; x < 640; ++x) n += at(dump, x, y) > 1;
    return n;
  }
  bool shows_text(const std::string& dump, int x, int y, int font, int size, int colour,
                  const std::string& text) {
    const std::string& d = load(dump);
    if (d.size() != 640u * 480u) return false;
    return screen_shows_text(reinterpret_cast<const uint8_t*>(d.data()), x, y, font, size, colour,
                             text);
  }
  // The text of row `row` of a dump made in text mode, trailing blanks dropped.
  std::string text_row(const std::string& dump, int row) {
    std::string line;
    for (int column = 0; column < 80; ++column)
      line += static_cast<char>(text_at(dump, column, row));
    return line.substr(0, line.find_last_not_of(' ') + 1);
  }
  // The virtual time of the first log line at or after `from` that ends with `text`.
  long time_of(const std::string& text, long from = 0) const {
    std::istringstream in(log_);
    for (std::string line; std::getline(in, line);) {
      long t = std::stol(line);
      if (t >= from && line.size() >= text.size() &&
          line.compare(line.size() - text.size(), text.size(), text) == 0)
        return t;
    }
    return -1;
  }
  // The last log line before time `until` that ends with `text`.
  long last_time_of(const std::string& text, long until) const {
    long found = -1;
    for (long t = time_of(text); t >= 0 && t < until; t = time_of(text, t + 1)) found = t;
    return found;
  }
  const std::string& dump_bytes(const std::string& dump) { return load(dump); }
  // Whether every opaque cell of the run directory's icon `name` shows at (x, y).
  bool icon_at(const std::string& dump, int x, int y, const std::string& name) {
    std::string cells = slurp(fs::path(RUN_DIR) / name);
    if (cells.size() != 2048u) return false;
    for (int i = 0; i < 1024; ++i) {
      int cell = static_cast<unsigned char>(cells[2 * i]);
      if (cell != 17 && at(dump, x + i % 32, y + i / 32) != cell) return false;
    }
    return true;
  }
  std::vector<std::string> pieces_left() const {
    std::vector<std::string> left;
    for (const auto& e : fs::directory_iterator(dir_))
      if (e.path().extension() == ".tmp") left.push_back(e.path().filename());
    return left;
  }

 private:
  const std::string& load(const std::string& dump) {
    std::string& d = dumps_[dump];
    if (d.empty()) d = slurp(dir_ / dump);
    return d;
  }

  fs::path dir_;
  int exit_code_ = -1;
  std::string log_, out_, err_;
  std::map<std::string, std::string> dumps_;
};

// The node picture is white inside (a line of a later node may cross one of the points); the
// figure's eye is at (+9, +10) when it faces left and its green body there when it faces right; the
// head marker is yellow at (+12, +16).
bool node_at(Session& s, const std::string& dump, int x, int y) {
  int white = 0;
  for (auto [dx, dy] : {std::pair{5, 26}, {16, 28}, {4, 3}})
    white += s.at(dump, x + dx, y + dy) == 15;
  return white >= 2;
}
int figure_look(Session& s, const std::string& dump, int node_x, int node_y) {
  return s.at(dump, node_x + 9, node_y - 32 + 10);
}
constexpr int kFacesLeft = 15, kFacesRight = 10;

void expect_clean_end(const Session& s) {
  EXPECT_EQ(s.exit_code(), 0);
  EXPECT_TRUE(s.pieces_left().empty());
  EXPECT_EQ(s.count("mode text"), 1) << "one fade, one exit screen";
  EXPECT_NE(s.out().find("Orlandeth"), std::string::npos) << "the credits on the exit screen";
  EXPECT_EQ(s.count("exit 0"), 1);
}

TEST(Session, IntroPlaysItsStepsAndTheExitScreenFollows) {
  Session s("sencilla_plana.txt");
  expect_clean_end(s);
  // 64 steps of two tones each, and the focus-free list adds none before the dialog.
  EXPECT_GE(s.count(" tone 500"), 64);
  EXPECT_EQ(s.text_at("exit.bin", 0, 0), 'G') << "the exit screen starts at the top left";
  // Written to the terminal as well, in UTF-8.
  EXPECT_EQ(s.out(),
            "Gracias por aprender con Trivanta.\n"
            "Las listas enlazadas te esperan la próxima vez.\n"
            "\n"
            "      /\\_/\\\n"
            "     ( o.o )\n"
            "      > ^ <\n"
            "     /     \\\n"
            "    (_______)\n"
            "\n"
            "Trivanta 1.0 - programa educativo sobre listas enlazadas.\n"
            "Hecho por:\n"
            "Orlandeth\n"
            "\n"
            "Este programa se entrega tal cual, sin garantía de ningún tipo.\n"
            "Puede copiarse libremente con fines educativos.\n"
            "\n"
            "Presione una tecla para salir...\n")
      << "the terminal's last line ended";
}

// The intro, the main screen's lamps and the end, looked at one stage after the other.
TEST(Session, IntroWalkFadesAndTheEnd) {
  Session s("",
            "wait 1000\ndump walk1.bin\nwait 2000\ndump walk2.bin\nwait 2000\ndump walk3.bin\n"
            "wait 6000\ndac dialog.dac\ndump dialog.bin\nclick 280 197\nwait 300\ndump turn.bin\n"
            "key ESC\n"
            "wait 300\nkey ENTER\nwait 3000\ndump exit.bin\nkey x\n");
  expect_clean_end(s);
  // The figure (its green body) walks at y 260, left to right.
  double last_x = -1;
  for (const char* dump : {"walk1.bin", "walk2.bin", "walk3.bin"}) {
    long sum = 0, n = 0;
    int top = 480, bottom = -1;
    for (int y = 240; y < 320; ++y)
      for (int x = 0; x < 640; ++x)
        if (s.at(dump, x, y) == LIGHTGREEN) {
          sum += x;
          ++n;
          top = std::min(top, y);
          bottom = std::max(bottom, y);
        }
    ASSERT_GT(n, 20) << dump;
    EXPECT_GE(top, 260) << dump;
    EXPECT_LE(bottom, 291) << dump;
    EXPECT_GT(static_cast<double>(sum) / n, last_x + 100) << dump << ": further right";
    last_x = static_cast<double>(sum) / n;
  }
  EXPECT_TRUE(s.shows_text("walk1.bin", 250, 240, DEFAULT_FONT, 1, WHITE,
                           cp437("Para niños de 3 a 11 años de edad")));
  EXPECT_TRUE(s.shows_text("walk1.bin", 190, 440, DEFAULT_FONT, 1, WHITE,
                           "Ingenieria en Sistemas Computacionales"));
  // Each fade is 128 display frames (about 2133 ms) from its start to the next mode.
  long intro_end = s.time_of("mode graphics", 1);
  long walk_end = s.last_time_of("silence", intro_end);
  EXPECT_NEAR(intro_end - walk_end, 2133, 40) << "the intro's fade";
  long question_closed = s.last_time_of("file-deleted borrame.tmp", s.time_of("mode text"));
  EXPECT_NEAR(s.time_of("mode text") - question_closed, 2133, 40) << "the closing fade";
  // After the intro's fade the standard colours are back, not the faded black.
  const std::string& dac = s.dump_bytes("dialog.dac");
  ASSERT_EQ(dac.size(), 768u);
  for (int entry : {0, 1, 2, 3, 4, 5, 20, 7, 56, 57, 58, 59, 60, 61, 62, 63}) {
    auto bit = [&](int k) { return (entry >> k) & 1; };
    int want[3] = {42 * bit(2) + 21 * bit(5), 42 * bit(1) + 21 * bit(4), 42 * bit(0) + 21 * bit(3)};
    for (int c = 0; c < 3; ++c) EXPECT_EQ(dac[entry * 3 + c], want[c]) << "DAC entry " << entry;
  }
  // Behind the first dialog the dinosaur greets from its cloud: three white puffs.
  EXPECT_TRUE(s.shows_text("dialog.bin", 425, 385, DEFAULT_FONT, 2, BLACK, "Bienvenido!"));
  EXPECT_TRUE(
      s.shows_text("dialog.bin", 425, 400, SMALL_FONT, 4, BLACK, cp437("Seleccione una opción")));
  for (auto [x, y] : {std::pair{401, 400}, {450, 371}, {485, 377}, {510, 371}, {609, 395}})
    EXPECT_EQ(s.at("dialog.bin", x, y), WHITE) << "the cloud at " << x << "," << y;
  for (auto [x, y] : {std::pair{398, 395}, {450, 368}, {570, 368}})
    EXPECT_NE(s.at("dialog.bin", x, y), WHITE) << "beside the cloud at " << x << "," << y;
  // The lamps of A-Z on the letter grid (rows 25 apart, columns 50): their index, O
  // black, and from Q on the low four bits of 16-25; each has its black rim 3 rows above
  // and below its centre.
  for (int i = 0; i < 26; ++i) {
    int lamp = i == 14 ? 0 : i & 15;
    int x = 50 + 50 * (i % 10) + 15, y = 405 + 25 * (i / 10) + 8;
    EXPECT_EQ(s.at("turn.bin", x, y), lamp) << static_cast<char>('A' + i);
    EXPECT_EQ(s.at("turn.bin", x, y - 3), BLACK) << static_cast<char>('A' + i);
    EXPECT_EQ(s.at("turn.bin", x, y + 3), BLACK) << static_cast<char>('A' + i);
    EXPECT_NE(s.at("turn.bin", x, y - 4), BLACK) << static_cast<char>('A' + i);
    EXPECT_NE(s.at("turn.bin", x, y + 4), BLACK) << static_cast<char>('A' + i);
  }
  // The exit screen: from the top left corner, the credits alone after the author line.
  int author = -1;
  for (int row = 0; row < 25; ++row)
    if (s.text_row("exit.bin", row) == "Hecho por:") author = row;
  ASSERT_GE(author, 0);
  EXPECT_EQ(s.text_row("exit.bin", author + 1), "Orlandeth");
  EXPECT_EQ(s.text_row("exit.bin", 0).rfind("Gracias", 0), 0u);
}

// In English the same screens speak English, in the same places: the intro's lines, the
// greeting, and the exit screen with the credits alone on the row after "Made by:".
TEST(Session, TheEnglishScreensSpeakEnglish) {
  Session s("",
            "wait 1000\ndump walk.bin\nwait 10000\ndump dialog.bin\nclick 280 197\nwait 300\n"
            "key ESC\nwait 300\nkey ENTER\nwait 3000\ndump exit.bin\nkey x\n",
            2000, nullptr, "--lang en");
  EXPECT_EQ(s.exit_code(), 0) << s.err();
  EXPECT_TRUE(s.shows_text("walk.bin", 250, 240, DEFAULT_FONT, 1, WHITE,
                           "For children from 3 to 11 years old"));
  EXPECT_TRUE(
      s.shows_text("walk.bin", 190, 440, DEFAULT_FONT, 1, WHITE, "Computer Systems Engineering"));
  EXPECT_TRUE(s.shows_text("dialog.bin", 425, 385, DEFAULT_FONT, 2, BLACK, "Welcome!"));
  EXPECT_TRUE(s.shows_text("dialog.bin", 425, 400, SMALL_FONT, 4, BLACK, "Choose an option"));
  int author = -1;
  for (int row = 0; row < 25; ++row)
    if (s.text_row("exit.bin", row) == "Made by:") author = row;
  ASSERT_GE(author, 0);
  EXPECT_EQ(s.text_row("exit.bin", author + 1), "Orlandeth");
  EXPECT_EQ(s.text_row("exit.bin", 0), "Thank you for learning with Trivanta.");
  EXPECT_EQ(s.out(),
            "Thank you for learning with Trivanta.\n"
            "Linked lists will be waiting for you next time.\n"
            "\n"
            "      /\\_/\\\n"
            "     ( o.o )\n"
            "      > ^ <\n"
            "     /     \\\n"
            "    (_______)\n"
            "\n"
            "Trivanta 1.0 - an educational program about linked lists.\n"
            "Made by:\n"
            "Orlandeth\n"
            "\n"
            "This program is provided as is, without warranty of any kind.\n"
            "It may be copied freely for educational purposes.\n"
            "\n"
            "Press a key to exit...\n");
}

// A child clicks a letter while the figure walks to another one: nothing reads the mouse
// during the walk, and the click is acted on once it is over.
TEST(Session, AClickDuringAWalkIsActedOnAfterIt) {
  const std::string build =
      "wait 11000\nclick 280 197\nwait 300\n"
      "click 72 442\nwait 200\nclick 300 200\nwait 300\n"   // K
      "click 272 417\nwait 200\nclick 100 300\nwait 300\n"  // E, the head
      "click 422 417\nwait 200\nclick 500 100\nwait 300\n"  // H
      "click 72 442\nwait 600\n";                           // K again: a walk over E and H
  for (bool click_during_walk : {true, false}) {
    SCOPED_TRACE(click_during_walk ? "E clicked during the walk" : "nothing clicked");
    Session s("", build + (click_during_walk ? "click 272 417\n" : "wait 30\n") +
                      "wait 4000\ndump after.bin\nkey x\n");
    EXPECT_FALSE(node_at(s, "after.bin", 300, 200)) << "K taken out";
    EXPECT_TRUE(node_at(s, "after.bin", 500, 100)) << "H stays";
    EXPECT_EQ(node_at(s, "after.bin", 100, 300), !click_during_walk) << "E";
  }
}

// Press and release with no time between (a tap), alone or while the program is busy: the
// widget under the pointer takes it, once, as it takes a click held by a hand.
TEST(Session, TapsReachTheWidgetTheyLandOn) {
  auto tap = [](int x, int y) {
    return "move " + std::to_string(x) + " " + std::to_string(y) + "\ndown left\nup left\n";
  };
  const std::string dialog = "wait 13000\n" + tap(210, 160) + "wait 500\n" + tap(150, 203);
  const std::string accepted = "wait 11000\nclick 280 197\nwait 300\n";
  struct Case {
    const char* what;
    std::string script;
    std::function<void(Session&)> check;
  };
  auto chose_doble = [](Session& s) {
    EXPECT_EQ(s.count("file-deleted ventana.tmp"), 1) << "the dialog closed";
    EXPECT_TRUE(s.icon_at("d.bin", 590, 410, "doble.icc")) << "Doble chosen";
  };
  const Case cases[] = {
      {"three taps on the dialog", dialog + "wait 500\n" + tap(280, 197), chose_doble},
      {"Aceptar tapped while the chosen entry is shown pressed",
       dialog + "wait 40\n" + tap(280, 197), chose_doble},
      {"a letter and its place tapped", accepted + tap(72, 442) + "wait 200\n" + tap(300, 200),
       [](Session& s) {
         EXPECT_TRUE(node_at(s, "d.bin", 300, 200));
         EXPECT_EQ(s.count("cursor-shape cruz"), 1);
       }},
      {"a placed letter tapped takes its node out, once",
       accepted + "click 72 442\nwait 200\nclick 300 200\nwait 300\n" + tap(72, 442) +
           "wait 2000\n",
       [](Session& s) {
         EXPECT_FALSE(node_at(s, "d.bin", 300, 200));
         EXPECT_EQ(s.count("cursor-shape cruz"), 1) << "not placing it again";
       }},
      {"a letter tapped during a walk",
       accepted + "click 72 442\nwait 200\nclick 300 200\nwait 300\n" +
           "click 272 417\nwait 200\nclick 100 300\nwait 300\n" +
           "click 422 417\nwait 200\nclick 500 100\nwait 300\n" + "click 72 442\nwait 600\n" +
           tap(272, 417) + "wait 4000\n",
       [](Session& s) {
         EXPECT_FALSE(node_at(s, "d.bin", 300, 200)) << "K";
         EXPECT_FALSE(node_at(s, "d.bin", 100, 300)) << "E, tapped during K's walk";
         EXPECT_TRUE(node_at(s, "d.bin", 500, 100)) << "H";
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Session s("", c.script + "wait 1000\ndump d.bin\n", 0);
    c.check(s);
  }
}

// A child double-clicks the letter C: the program, once the letter is chosen, waits for
// the button to be let go and then for the press that places the node. The second press
// of the double click is still held when that wait reads the mouse, so the wait takes it
// as the first one going on: no node until the child clicks where it should go.
TEST(Session, AQuickDoubleClickOnALetterPlacesNoNodeByItself) {
  const std::string chosen = "wait 12000\nclick 280 197\nwait 400\nclick 172 417\nwait 60\n";
  const std::string clicked_again = "click 172 417\nwait 400\n";
  const std::string held = "down left\nwait 150\nup left\nwait 250\n";
  const std::string then = "dump waiting.bin\nclick 300 200\nwait 300\ndump placed.bin\n";
  for (const std::string& second : {clicked_again, held}) {
    SCOPED_TRACE(second);
    Session s("", chosen + second + then, 0);
    EXPECT_FALSE(node_at(s, "waiting.bin", 320, 240)) << "no node where the mouse's reset put it";
    EXPECT_EQ(s.count("node-in C"), 1);
    EXPECT_TRUE(node_at(s, "placed.bin", 300, 200)) << "placed where the child clicked";
  }
}

TEST(Session, SencillaPlainBuiltAndEmptied) {
  Session s("sencilla_plana.txt");
  expect_clean_end(s);
  EXPECT_TRUE(node_at(s, "built.bin", 300, 200));
  EXPECT_TRUE(node_at(s, "built.bin", 100, 300));
  EXPECT_TRUE(node_at(s, "built.bin", 500, 100));
  for (double t : {0.1, 0.3, 0.9}) EXPECT_TRUE(s.line_near("built.bin", 132, 320, 500, 120, t, 9));
  for (double t : {0.1, 0.5}) EXPECT_TRUE(s.line_near("built.bin", 532, 120, 300, 220, t, 9));
  EXPECT_EQ(s.at("built.bin", 68 + 12, 268 + 16), 14) << "the head marker above E";
  EXPECT_EQ(figure_look(s, "built.bin", 500, 100), kFacesRight) << "the figure above H";
  EXPECT_TRUE(s.icon_at("built.bin", 590, 410, "single.icc")) << "the picture of the kind";
  EXPECT_EQ(s.marks_in_list_area("emptied.bin"), 0);
  EXPECT_EQ(s.count("cursor-shape cruz"), 3);
  EXPECT_EQ(s.count("mouse-range 0 600 96 350"), 3);
  EXPECT_EQ(s.count("cursor-shape flecha"), 6) << "after each placing and each removal";
  EXPECT_EQ(s.count("mouse-range 0 640 0 480"), 3);
  EXPECT_EQ(s.at("question.bin", 300, 240), 7) << "the question's window";
  EXPECT_EQ(s.count("file-created borrame.tmp"), s.count("file-deleted borrame.tmp"));
}

TEST(Session, SencillaCircularLinksBackToTheHead) {
  Session s("sencilla_circular.txt");
  expect_clean_end(s);
  EXPECT_EQ(s.at("linking.bin", 350, 203), 15) << "the open link list";
  for (double t : {0.2, 0.5, 0.8}) EXPECT_TRUE(s.line_near("built.bin", 332, 220, 100, 320, t, 9));
  EXPECT_EQ(s.count("file-created combo.tmp"), 1);
  EXPECT_EQ(s.count("file-deleted ventana.tmp"), 1);
}

TEST(Session, DobleFollowsTheClickPathAndTheArrows) {
  Session s("doble.txt");
  expect_clean_end(s);
  for (auto [x, y] : {std::pair{300, 200}, {100, 300}, {500, 100}, {50, 150}, {400, 320}})
    EXPECT_TRUE(node_at(s, "five.bin", x, y)) << x << "," << y;
  // Slot 2 (E) links back to slot 1 (B) in red, 5 pixels below the tops.
  for (double t : {0.1, 0.5}) EXPECT_TRUE(s.line_near("five.bin", 100, 305, 332, 205, t, 4));
  EXPECT_EQ(figure_look(s, "five.bin", 400, 320), kFacesLeft) << "after an insertion";
  EXPECT_TRUE(s.icon_at("five.bin", 590, 410, "doble.icc")) << "the picture of the kind";
  EXPECT_EQ(figure_look(s, "left.bin", 50, 150), kFacesLeft) << "on K, the fourth slot";
  EXPECT_EQ(figure_look(s, "right.bin", 400, 320), kFacesRight);
  EXPECT_EQ(figure_look(s, "k.bin", 50, 150), kFacesLeft) << "K works as the left arrow";
  EXPECT_EQ(s.marks_in_list_area("emptied.bin"), 0);
}

TEST(Session, PilaColaPushesAndTakesFromBothEnds) {
  Session s("pila_cola.txt");
  expect_clean_end(s);
  EXPECT_EQ(s.at("dialog.bin", 350, 160), 7) << "the link list is greyed for PILA-COLA";
  for (int x : {80, 160, 240}) EXPECT_TRUE(node_at(s, "pushed.bin", x, 96)) << x;
  EXPECT_EQ(s.at("pushed.bin", 545, 416), 10) << "the Sacar button's lamp";
  EXPECT_FALSE(node_at(s, "stack.bin", 240, 96)) << "Pila took the newest";
  EXPECT_TRUE(node_at(s, "stack.bin", 80, 96));
  EXPECT_FALSE(node_at(s, "queue.bin", 80, 96)) << "Cola took the oldest";
  EXPECT_TRUE(node_at(s, "queue.bin", 160, 96));
  EXPECT_EQ(s.at("queue.bin", 128 + 12, 64 + 16), 14) << "the head marker moved on";
  EXPECT_NE(s.at("sencilla.bin", 545, 416), 10) << "no Sacar button in a Sencilla turn";
  EXPECT_EQ(s.count("file-deleted ventana.tmp"), 2) << "two turns, two dialogs";
}

// What the program tells its host in words' stead, in the order it happens: the turn's
// list as it begins and after each change, the change, and each notice's text (in the
// program's language), from the log's lines.
TEST(Session, TheProgramTellsWhatTheListHoldsAndWhatHappened) {
  struct Case {
    const char* script;
    const char* options;
    std::vector<std::string> told;
  };
  const Case cases[] = {
      {"sencilla_plana.txt",
       "",
       {"list sencilla plain -", "node-in K", "list sencilla plain K", "node-in E before K",
        "list sencilla plain EK", "node-in H after E before K", "list sencilla plain EHK",
        "node-out H", "list sencilla plain EK", "node-out K", "list sencilla plain E", "node-out E",
        "list sencilla plain -", "notice ¿Desea realizar otra Lista Enlazada?"}},
      // Repeated letters: the stack takes the newest A, the queue the oldest.
      {"pila_cola.txt",
       "",
       {"list pila-cola circular -", "node-in A", "list pila-cola circular A", "node-in B after A",
        "list pila-cola circular AB", "node-in A after B", "list pila-cola circular ABA",
        "notice ¿Como desea sacar? como...", "node-out A", "list pila-cola circular AB",
        "notice ¿Como desea sacar? como...", "node-out A", "list pila-cola circular B",
        "notice ¿Como desea sacar? como...", "node-out B", "list pila-cola circular -",
        "notice ¿Desea realizar otra Lista Enlazada?", "list sencilla plain -",
        "notice ¿Desea realizar otra Lista Enlazada?"}},
      {"sencilla_circular.txt",
       "--lang en",
       {"list sencilla circular -", "node-in K", "list sencilla circular K", "node-in E before K",
        "list sencilla circular EK", "node-in H after E before K", "list sencilla circular EHK",
        "node-out E", "list sencilla circular HK", "node-out H", "list sencilla circular K",
        "node-out K", "list sencilla circular -", "notice Make another linked list?"}},
  };
  for (const Case& c : cases) {
    Session s(c.script, "", 2000, nullptr, c.options);
    EXPECT_EQ(s.exit_code(), 0) << c.script;
    std::vector<std::string> told;
    std::istringstream in(s.log());
    for (std::string line; std::getline(in, line);) {
      const std::string event = line.substr(line.find(' ') + 1);
      if (event.starts_with("list ") || event.starts_with("node-") || event.starts_with("notice "))
        told.push_back(event);
    }
    EXPECT_EQ(told, c.told) << c.script;
  }
}

// The figure's steps and a notice's closing are told to a person only: the log of a
// session with arrow keys and notices keeps to its own lines.
TEST(Session, TheLogLeavesOutWhatIsOnlyToldToAPerson) {
  Session s("doble.txt");
  EXPECT_EQ(s.exit_code(), 0);
  EXPECT_EQ(s.log().find("figure-at"), std::string::npos);
  EXPECT_EQ(s.log().find("notice-closed"), std::string::npos);
  EXPECT_NE(s.log().find(" notice "), std::string::npos) << "the notices are in it";
}

TEST(Session, KeysWaitThroughTheIntroAndEscWarns) {
  Session s("avisos.txt");
  expect_clean_end(s);
  EXPECT_EQ(s.at("question.bin", 300, 240), 7) << "ESC from the intro reached the list loop";
  EXPECT_EQ(s.at("warning.bin", 300, 280), 7) << "the warning's window";
  EXPECT_EQ(s.count("file-created ventana.tmp"), 2);
}

// Broken data files of every sort: the session still runs to its end and nothing else in
// the directory changes.
TEST(Session, BrokenDataFilesDoNotStopASession) {
  Session s("sencilla_plana.txt", "", 2000, [](const fs::path& dir) {
    fs::remove(dir / "nodo.icc");                                                // missing
    std::ofstream(dir / "head.icc", std::ios::trunc);                            // empty
    fs::resize_file(dir / "colores.fcc", 5000);                                  // truncated
    std::ofstream(dir / "dino.icc", std::ios::app) << std::string(100000, 'x');  // oversized
    fs::remove(dir / "poke9-3.icc");
    fs::create_directory(dir / "poke9-3.icc");                           // wrong type
    std::ofstream(dir / "tierra2.icc", std::ios::trunc) << "garbage\n";  // garbage
    fs::remove(dir / "single.icc");
    mkfifo((dir / "single.icc").c_str(), 0600);  // a named pipe
  });
  EXPECT_EQ(s.exit_code(), 0);
  EXPECT_TRUE(s.pieces_left().empty());
  EXPECT_EQ(s.count("exit 0"), 1);
}

TEST(Session, ABadScriptIsRefusedBeforeTheProgramStarts) {
  Session s("", "wait 100\nclick 10 20\nfly away\n");
  EXPECT_EQ(s.exit_code(), 2);
  EXPECT_NE(s.err().find("línea 3: orden desconocida: \"fly\""), std::string::npos) << s.err();
  EXPECT_EQ(s.count("mode graphics"), 0) << "the program never ran";
}

// A stop from outside (the harness's end here, a closed window in the SDL host) at any
// moment ends the program at once and cleanly: no crash, no screen-piece file left.
TEST(Session, StoppedAnywhereLeavesNothingBehind) {
  const std::pair<const char*, const char*> moments[] = {
      {"intro", "wait 3000"},
      {"fade", "wait 8500"},
      {"dialog", "wait 11000"},
      {"open drop-down list", "wait 11000\nclick 210 160\nwait 300"},
      {"placing a node", "wait 11000\nclick 280 197\nwait 300\nclick 72 417\nwait 300"},
      {"removal walk",
       "wait 11000\nclick 280 197\nwait 300\nclick 72 417\nwait 200\nclick 50 150\nwait 300\n"
       "click 122 417\nwait 200\nclick 150 150\nwait 300\nclick 122 417\nwait 300"},
      {"message box", "wait 11000\nclick 280 197\nwait 300\nkey ESC\nwait 300"},
      {"closing fade",
       "wait 11000\nclick 280 197\nwait 300\nkey ESC\nwait 300\nkey ENTER\nwait 500"},
      {"exit screen",
       "wait 11000\nclick 280 197\nwait 300\nkey ESC\nwait 300\nkey ENTER\nwait 3000"},
  };
  for (const auto& [moment, script] : moments) {
    Session s("", script, 0);
    EXPECT_EQ(s.exit_code(), 3) << moment;
    EXPECT_TRUE(s.pieces_left().empty()) << moment;
    EXPECT_EQ(s.count("exit 3"), 1) << moment;
  }
}

}  // namespace
