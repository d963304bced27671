// The window against the harness, at every moment of a session. Each session is driven
// through the real window under Xvfb with XTest (xdotool) as a person's hand makes it, and
// recorded with --record; the movie is played in the harness, and the two event logs must
// be the same line for line, the screen at each of the program's reads included (the window
// and the replay log "screen READ HASH" alike). At the end, what the window shows is read
// back from the X server and held to the harness's last screen, scaled by the host core's
// scaling rule. Steps wait for what the program must have done (a dialog answered, a letter
// picked), so that a window that loses a click fails where it lost it.
#include <gtest/gtest.h>
#include <signal.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <map>
#include <sstream>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "host/code_column.h"
#include "host/code_text.h"
#include "host/key_strip.h"
#include "host/lesson/controls.h"
#include "host/lesson/playback.h"
#include "host/player_bar.h"
#include "host/sharp_scale.h"
#include "host/viewport.h"
#include "png_picture.h"
#include "processes.h"
#include "test_machine.h"
#include "x_screen.h"

namespace {

// A session: the screen it runs on and its steps, one a line. Positions are the picture's
// pixels, mapped through the window's scaling at the moment of the step.
//   await EVENT          the window logs EVENT once more than before the last input step
//   tap X Y              a zero-length click (a touchpad's tap, xdotool's click)
//   click X Y MS         the button held MS ms
//   double X Y MS        a zero-length click and at once a second press, held MS ms
//   drag X Y X2 Y2       pressed at one place, moved in steps, let go at the other
//   move X Y             the pointer alone; the movie must hold a read of it there
//   key NAME / type TEXT xdotool's key names, or characters
//   recorded TEXT        the movie must hold an answer TEXT ("getch 97")
//   sleep MS
//   resize W H           the window made W x H (it is not full screen then)
//   fullscreen           the host's full-screen key (F11), in or out
struct Session {
  const char* name;
  int screen_width, screen_height;
  const char* steps;
};

const Session kSessions[] = {
    {"taps", 1366, 768, R"(
      await file-created ventana.tmp
      tap 210 160
      await file-created combo.tmp
      tap 150 203
      await file-deleted combo.tmp
      tap 280 197
      await file-deleted ventana.tmp
      tap 72 417
      await cursor-shape cruz
      tap 300 200
      await cursor-shape flecha
      tap 122 417
      await cursor-shape cruz
      tap 400 250
      await cursor-shape flecha)"},
    // The list-kind dialog with two quick clicks and then a 40 ms press on "Aceptar".
    {"short clicks", 1366, 768, R"(
      await file-created ventana.tmp
      click 210 160 20
      await file-created combo.tmp
      click 150 203 10
      await file-deleted combo.tmp
      click 280 197 40
      await file-deleted ventana.tmp
      click 72 442 20
      await cursor-shape cruz
      click 300 200 15
      await cursor-shape flecha)"},
    // A drag let go on "Aceptar" while the intro walks (the program reads no input then);
    // K placed with a drag, then taken out with a walk, and B tapped while the figure walks.
    {"clicks and drags during a walk", 1366, 768, R"(
      await mode graphics
      sleep 1500
      drag 100 400 280 197
      await file-deleted ventana.tmp
      tap 72 442
      await cursor-shape cruz
      drag 250 150 300 200
      await cursor-shape flecha
      tap 72 442
      sleep 100
      tap 122 417
      await cursor-shape cruz
      tap 400 250
      await cursor-shape flecha)"},
    {"a tap during the walk", 1366, 768, R"(
      await mode graphics
      sleep 1500
      tap 280 197
      await file-deleted ventana.tmp)"},
    // Keys typed during the intro answer the dialog; arrows typed while a node is taken
    // out wait for the program, which reads them all.
    {"keys while busy", 1366, 768, R"(
      await mode graphics
      sleep 1500
      type ab
      await file-deleted ventana.tmp
      recorded getch 97
      recorded getch 98
      tap 72 417
      await cursor-shape cruz
      tap 300 200
      await cursor-shape flecha
      tap 122 417
      await cursor-shape cruz
      tap 400 250
      await cursor-shape flecha
      tap 72 417
      key Left Right Left
      sleep 2500
      recorded getch 75
      recorded getch 77)"},
    // A quick double click on a letter, its second press still held when the program,
    // the letter chosen, waits for the button to be let go: that wait takes it, and the
    // node goes where the child clicks next.
    {"a double click on a letter", 1366, 768, R"(
      await file-created ventana.tmp
      tap 280 197
      await file-deleted ventana.tmp
      double 172 417 300
      await cursor-shape cruz
      tap 300 200
      await cursor-shape flecha
      recorded mouse 1 300 200)"},
    // Out of full screen, resized, a letter placed there; full screen again, another.
    {"resized and full screen midway", 1366, 768, R"(
      await file-created ventana.tmp
      tap 280 197
      await file-deleted ventana.tmp
      fullscreen
      resize 1000 700
      click 72 442 60
      await cursor-shape cruz
      click 300 200 60
      await cursor-shape flecha
      fullscreen
      tap 272 417
      await cursor-shape cruz
      tap 100 300
      await cursor-shape flecha
      move 300 200
      move 300 330)"},
    // The picture at a whole scale (2) and at 2.5 (2 sharp, then smoothed); a pointer moved
    // only down is read there and shown there.
    {"whole scale", 1280, 960, R"(
      await file-created ventana.tmp
      tap 280 197
      await file-deleted ventana.tmp
      move 250 300
      move 250 360)"},
    {"scale of two and a half", 1600, 1200, R"(
      await file-created ventana.tmp
      tap 280 197
      await file-deleted ventana.tmp
      move 420 380
      move 420 300)"},
};

// Where the window stands on the X screen.
struct Geometry {
  int x = 0, y = 0, width = 0, height = 0;
};

// The program's window, driven through xdotool on the display of `window`.
class Driver {
 public:
  Driver(const FullScreenWindow& window, std::string log, const Session& session)
      : window_(window),
        log_(std::move(log)),
        screen_{0, 0, session.screen_width, session.screen_height} {
    std::istringstream steps(session.steps);
    for (std::string line; std::getline(steps, line);) {
      const size_t at = line.find("await ");
      if (at != std::string::npos) counts_[line.substr(at + 6)] = 0;
    }
  }

  // Runs one step; failures name it. False when the program did not do what it awaited:
  // the steps after it would be made on another screen.
  bool step(const std::string& line);
  const std::vector<std::string>& recorded() const { return recorded_; }
  bool full_screen() const { return full_screen_; }

 private:
  int count(const std::string& event) const;
  // The last events of the log, but for the screens, one a line.
  std::string tail() const;
  Geometry geometry() const;
  // The screen position of picture pixel (x, y), as "X Y".
  std::string at(int x, int y) const;
  void send(const std::string& commands) const { EXPECT_EQ(window_.xdotool(commands), 0); }
  void input(const std::string& commands) {
    for (auto& [event, n] : counts_) n = count(event);
    send(commands);
  }

  const FullScreenWindow& window_;
  std::string log_;
  Geometry screen_;
  bool full_screen_ = true;
  std::map<std::string, int> counts_;  // of each awaited event, before the last input
  std::vector<std::string> recorded_;  // answers the movie must hold
};

int Driver::count(const std::string& event) const {
  int n = 0;
  for (const std::string& e : events_of(slurp(log_))) n += e == " " + event;
  return n;
}

std::string Driver::tail() const {
  std::vector<std::string> events = events_of(slurp(log_));
  std::erase_if(events, [](const std::string& e) { return e.starts_with(" screen "); });
  std::string last;
  for (size_t i = events.size() > 12 ? events.size() - 12 : 0; i < events.size(); ++i)
    last += "\n " + events[i];
  return last;
}

Geometry Driver::geometry() const {
  if (full_screen_) return screen_;
  Geometry g;
  const std::string command = "DISPLAY=" + window_.display() +
                              " xdotool search --name '^Trivanta$' getwindowgeometry --shell";
  if (std::FILE* p = popen(command.c_str(), "r")) {
    char line[128];
    while (std::fgets(line, sizeof line, p)) {
      std::sscanf(line, "X=%d", &g.x);
      std::sscanf(line, "Y=%d", &g.y);
      std::sscanf(line, "WIDTH=%d", &g.width);
      std::sscanf(line, "HEIGHT=%d", &g.height);
    }
    pclose(p);
  }
  return g;
}

std::string Driver::at(int x, int y) const {
  const Geometry g = geometry();
  double ox, oy;
  host::from_picture(host::fit_picture(g.width, g.height), x, y, ox, oy);
  return std::to_string(g.x + static_cast<int>(ox)) + " " +
         std::to_string(g.y + static_cast<int>(oy));
}

bool Driver::step(const std::string& line) {
  std::istringstream in(line);
  std::string what;
  in >> what;
  std::string rest;
  std::getline(in >> std::ws, rest);
  std::istringstream args(rest);
  int x = 0, y = 0, x2 = 0, y2 = 0;
  if (what == "await") {
    const int before = counts_[rest];
    auto until = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (count(rest) <= before && std::chrono::steady_clock::now() < until)
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
    const int seen = count(rest);
    EXPECT_GT(seen, before) << "not seen: " << rest << "; the log's last events:" << tail();
    if (seen <= before) return false;
    counts_[rest] = seen;
  } else if (what == "tap" && args >> x >> y) {
    input("mousemove " + at(x, y) + " sleep 0.15 click 1 sleep 0.4");
  } else if (what == "click" && args >> x >> y >> x2) {
    input("mousemove " + at(x, y) + " sleep 0.15 mousedown 1 sleep " + std::to_string(x2 / 1000.0) +
          " mouseup 1 sleep 0.4");
  } else if (what == "double" && args >> x >> y >> x2) {
    input("mousemove " + at(x, y) + " sleep 0.15 mousedown 1 mouseup 1 mousedown 1 sleep " +
          std::to_string(x2 / 1000.0) + " mouseup 1 sleep 0.4");
  } else if (what == "drag" && args >> x >> y >> x2 >> y2) {
    std::string moves = "mousemove " + at(x, y) + " sleep 0.15 mousedown 1";
    for (int i = 1; i <= 5; ++i)
      moves += " sleep 0.03 mousemove " + at(x + (x2 - x) * i / 5, y + (y2 - y) * i / 5);
    input(moves + " sleep 0.05 mouseup 1 sleep 0.4");
  } else if (what == "move" && args >> x >> y) {
    input("mousemove " + at(x, y) + " sleep 0.4");
    recorded_.push_back("mouse 0 " + std::to_string(x) + " " + std::to_string(y));
  } else if (what == "key" || what == "type") {
    // Both take the rest of xdotool's command line as theirs: nothing may follow.
    input(what + " --delay 150 " + (what == "key" ? rest : "'" + rest + "'"));
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
  } else if (what == "recorded") {
    recorded_.push_back(rest);
  } else if (what == "sleep" && args >> x) {
    std::this_thread::sleep_for(std::chrono::milliseconds(x));
  } else if (what == "resize" && args >> x >> y) {
    if (full_screen_) {
      ADD_FAILURE() << "a full-screen window keeps the screen's size";
      return false;
    }
    input("search --name '^Trivanta$' windowsize %1 " + std::to_string(x) + " " +
          std::to_string(y) + " sleep 0.5");
  } else if (what == "fullscreen") {
    input("key F11");
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    full_screen_ = !full_screen_;
  } else {
    ADD_FAILURE() << "a step this test does not know: " << line;
    return false;
  }
  return true;
}

// The two logs' events compared line for line; "" when they are the same, else the first
// difference and the moment it comes at (the screen line before it).
std::string first_difference(const std::vector<std::string>& window,
                             const std::vector<std::string>& replay) {
  std::string moment = "before the first screen";
  for (size_t i = 0; i < std::max(window.size(), replay.size()); ++i) {
    const std::string w = i < window.size() ? window[i] : " (nothing)";
    const std::string r = i < replay.size() ? replay[i] : " (nothing)";
    if (w != r)
      return "event " + std::to_string(i + 1) + ", " + moment + ": the window logged \"" +
             w.substr(1) + "\", the replay \"" + r.substr(1) + "\"";
    if (w.starts_with(" screen ")) moment = "after the screen of read " + w.substr(8);
  }
  return "";
}

int channel_difference(uint32_t a, uint32_t b) {
  int most = 0;
  for (int shift : {16, 8, 0})
    most = std::max(most, std::abs(static_cast<int>((a >> shift) & 0xFF) -
                                   static_cast<int>((b >> shift) & 0xFF)));
  return most;
}

// What the window shows against the harness's screen scaled by the rule: "" when every
// pixel is within `tolerance` of it in each colour, else the first pixel off and how many.
std::string compare_shown(const Picture& shown, const Picture& wanted, int width, int tolerance) {
  if (shown.size() != wanted.size()) return "the screen could not be read back";
  size_t off = 0, first = 0;
  int worst = 0;
  for (size_t i = 0; i < shown.size(); ++i) {
    const int d = channel_difference(shown[i], wanted[i]);
    if (d <= tolerance) continue;
    if (off++ == 0) first = i;
    worst = std::max(worst, d);
  }
  if (off == 0) return "";
  char why[200];
  std::snprintf(why, sizeof why,
                "%zu pixels differ by more than %d (at most %d); the first at %zu, %zu: "
                "shown %06x, the rule gives %06x",
                off, tolerance, worst, first % width, first / width, shown[first], wanted[first]);
  return why;
}

// The line-for-line part: each answer the movie must hold.
bool movie_holds(const std::string& movie, const std::string& answer) {
  return movie.find(" " + answer + "\n") != std::string::npos;
}

// How far a smoothed pixel may be from the rule's own: the window's renderer filters in
// fixed point (weights of 1/128, truncated, and a step whose phase drifts a little across
// the width), up to 10 levels off at an edge at 2.5. A scale that skipped the sharp step or
// the smoothing is off by far more at every edge. A whole scale is copies: exact.
constexpr int kSmoothingTolerance = 12;

// The window's recording (window.movie) played in the harness, a shot of its last screen
// written to end.png: the harness's exit code and the two logs' events, each without its
// last line (the exit), which the test looks at apart.
struct Replay {
  int exit_code = -1;
  std::vector<std::string> window, harness;
  std::string window_exit, harness_exit;
};
Replay replay_window_movie(const std::string& window_log) {
  std::ofstream("again.movie") << slurp("window.movie") << "shot end.png\n";
  Replay r;
  r.exit_code = wait_exit(start({HEADLESS_EXE, "--script", "again.movie", "--log", "again.log"}));
  r.window = events_of(slurp(window_log));
  r.harness = events_of(slurp("again.log"));
  for (auto [events, exit] :
       {std::pair{&r.window, &r.window_exit}, {&r.harness, &r.harness_exit}}) {
    if (events->empty()) continue;
    *exit = events->back();
    events->pop_back();
  }
  return r;
}

void PrintTo(const Session& s, std::ostream* out) { *out << s.name; }

class WindowConformance : public testing::TestWithParam<Session> {};

TEST_P(WindowConformance, PlaysTheSameInTheHarnessScreenForScreen) {
  if (!have_xvfb_and_xdotool()) GTEST_SKIP() << "needs Xvfb and xdotool";
  const Session& s = GetParam();
  {
    RunDir dir;
    const std::string log = dir.path() + "/window.log";
    Picture shown;
    bool full_screen = true;
    {
      FullScreenWindow window(log, {"--record", "window.movie"}, s.screen_width, s.screen_height);
      ASSERT_TRUE(window.started()) << "Xvfb did not start";
      ASSERT_TRUE(wait_for_event(log, "mode graphics", 30)) << slurp("stderr.txt");
      EXPECT_EQ(window.xdotool("search --sync --name '^Trivanta$' windowfocus --sync %1"), 0);
      Driver driver(window, log, s);
      std::istringstream steps(s.steps);
      for (std::string line; std::getline(steps, line);) {
        if (line.find_first_not_of(' ') == std::string::npos) continue;
        SCOPED_TRACE(line);
        if (!driver.step(line.substr(line.find_first_not_of(' ')))) break;
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(700));
      full_screen = driver.full_screen();
      if (full_screen) shown = read_x_screen(window.display(), s.screen_width, s.screen_height);
      EXPECT_EQ(window.stop(), 0);
      const std::string movie = slurp("window.movie");
      for (const std::string& answer : driver.recorded())
        EXPECT_TRUE(movie_holds(movie, answer)) << "the movie has no answer \"" << answer << "\"";
    }

    const Replay r = replay_window_movie(log);
    ASSERT_EQ(r.exit_code, 3) << slurp("stderr.txt");
    EXPECT_EQ(r.window_exit, " exit 0");
    EXPECT_EQ(r.harness_exit, " exit 3") << "the harness stops the replay at the movie's end";
    EXPECT_GT(std::count_if(r.window.begin(), r.window.end(),
                            [](const std::string& e) { return e.starts_with(" screen "); }),
              1)
        << "the window logs the screen at the program's reads";
    EXPECT_EQ(first_difference(r.window, r.harness), "");

    ASSERT_TRUE(full_screen) << "a session ends full screen, where the screen is the window";
    const Picture end = read_png("end.png");
    ASSERT_EQ(end.size(), 640u * 480u);
    const host::Viewport v = host::fit_picture(s.screen_width, s.screen_height);
    const bool whole = v.width == 640 * v.whole_factor;
    EXPECT_EQ(compare_shown(shown, host::scale_sharp(end, s.screen_width, s.screen_height),
                            s.screen_width, whole ? 0 : kSmoothingTolerance),
              "");
  }
}

// Each session a test of its own, so that ctest runs them side by side (each window has an
// X server of its own): "WindowConformance/Sessions.PlaysTheSame.../taps".
std::string session_name(const testing::TestParamInfo<Session>& info) {
  std::string name;
  for (const char* c = info.param.name; *c; ++c) name += std::isalnum(*c) ? *c : '_';
  return name;
}
INSTANTIATE_TEST_SUITE_P(Sessions, WindowConformance, testing::ValuesIn(kSessions), session_name);

// A recorded lesson in the window's player, driven as a teacher does: played at four times
// the speed to its end, where the window must have shown what the harness's replay of the
// lesson shows at every read; back to the start, a step, a seek forward and one back along
// the timeline, a step again (to just after the first click of the lesson, the list-kind
// dialog answered), and then "Sigue tú": the child places K. The recording the window made
// holds the lesson up to there and the live part; played in the harness, it must be the
// window's run read for read, and its last screen what the window shows.
TEST(WindowPlayer, PlaysALessonAsTheHarnessAndGoesOnLiveFromTheMomentShown) {
  if (!have_xvfb_and_xdotool()) GTEST_SKIP() << "needs Xvfb and xdotool";
  constexpr int kWidth = 1366, kHeight = 768;
  RunDir dir;
  const std::string lesson = std::string(LESSONS_DIR) + "/sencilla-es.movie";
  ASSERT_EQ(wait_exit(start({HEADLESS_EXE, "--script", lesson, "--log", "lesson.log"})), 3)
      << slurp("stderr.txt");
  std::vector<std::string> whole = events_of(slurp("lesson.log"));
  ASSERT_FALSE(whole.empty());
  ASSERT_EQ(whole.back(), " exit 3");
  whole.pop_back();

  const std::string log = dir.path() + "/window.log";
  const host::PlayerBar bar = host::lay_out_player_bar(
      kWidth, kHeight, host::outline_of(host::parse_movie(slurp(lesson))).end_ms);
  // The middle of a control on the screen, as "X Y"; a place along the timeline.
  auto on = [&](host::PlayerAction action, double along = 0.5) {
    const host::PlayerControl* c = bar.find(action);
    EXPECT_NE(c, nullptr);
    if (!c) return std::string("0 0");
    return std::to_string(c->x + static_cast<int>(c->width * along)) + " " +
           std::to_string(c->y + c->height / 2);
  };
  Picture shown;
  {
    FullScreenWindow window(log, {"--play", lesson, "--record", "window.movie"}, kWidth, kHeight);
    ASSERT_TRUE(window.started()) << "Xvfb did not start";
    ASSERT_TRUE(wait_for_event(log, "mode graphics", 30)) << slurp("stderr.txt");
    auto press = [&](const std::string& where) {
      EXPECT_EQ(window.xdotool("mousemove " + where + " sleep 0.2 click 1 sleep 0.5"), 0);
    };
    press(on(host::PlayerAction::speed_four));
    // Held at its end, the lesson has logged all the harness did but what the harness's stop
    // there removed.
    std::vector<std::string> at_end = whole;
    while (!at_end.empty() && at_end.back().starts_with(" file-deleted")) at_end.pop_back();
    std::vector<std::string> played;
    for (int tries = 0; tries < 400 && played.size() < at_end.size(); ++tries) {
      std::this_thread::sleep_for(std::chrono::milliseconds(100));
      played = events_of(slurp(log));
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    played = events_of(slurp(log));
    EXPECT_EQ(first_difference(played, at_end), "") << "the lesson played to its end";

    EXPECT_EQ(window.xdotool("key Home sleep 0.5 key Right sleep 0.5"), 0);
    press(on(host::PlayerAction::timeline, 0.8));
    press(on(host::PlayerAction::timeline, 0.15));
    EXPECT_EQ(window.xdotool("key Right sleep 0.5"), 0);
    ASSERT_TRUE(wait_for_event(log, "list sencilla plain -", 20)) << slurp("stderr.txt");
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    EXPECT_EQ(std::count(played.begin(), played.end(), " node-in K"), 1);
    const std::string paused = slurp(log);
    EXPECT_EQ(paused.find("node-in"), std::string::npos)
        << "a step stops just after the dialog, before any node";

    // Paused there a while, so that the window's own clock is well past the lesson's
    // moment when the child takes over.
    std::this_thread::sleep_for(std::chrono::seconds(4));
    const auto taken = std::chrono::steady_clock::now();
    press(on(host::PlayerAction::take_over));
    // The whole picture now, the bar gone: the child's taps on K and on the screen.
    const host::Viewport v = host::fit_picture(kWidth, kHeight);
    window.click_picture(v, 72, 442);
    ASSERT_TRUE(wait_for_event(log, "cursor-shape cruz", 10));
    window.click_picture(v, 300, 200);
    ASSERT_TRUE(wait_for_event(log, "node-in K", 10)) << "the child placed K";
    // The machine's clock goes on from the moment taken over (the step's, half a second
    // after the lesson's first press), not from the window's own.
    const double live_ms =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - taken).count();
    const double moment_ms =
        static_cast<double>(host::outline_of(host::parse_movie(slurp(lesson))).inputs_ms.at(0)) +
        host::LessonControls::kStepShowMs;
    const std::string events = slurp(log);
    const size_t node = events.find(" node-in K\n");
    ASSERT_NE(node, std::string::npos);
    const double node_ms = std::stod(events.substr(events.rfind('\n', node) + 1));
    EXPECT_GE(node_ms, moment_ms);
    EXPECT_LE(node_ms, moment_ms + live_ms + 500) << "the clock jumped at the take over";
    std::this_thread::sleep_for(std::chrono::milliseconds(700));
    shown = read_x_screen(window.display(), kWidth, kHeight);
    EXPECT_EQ(window.stop(), 0);
  }

  const Replay r = replay_window_movie(log);
  ASSERT_EQ(r.exit_code, 3) << slurp("stderr.txt");
  EXPECT_EQ(r.window_exit, " exit 0");
  EXPECT_EQ(first_difference(r.window, r.harness), "");
  const Picture end = read_png("end.png");
  ASSERT_EQ(end.size(), 640u * 480u);
  EXPECT_EQ(
      compare_shown(shown, host::scale_sharp(end, kWidth, kHeight), kWidth, kSmoothingTolerance),
      "");
}

// The picture, the on-screen keys and the player's bar at once (full screen, --keys): the
// lesson paused and sought to a moment of the list-kind dialog shows the harness's screen
// of that moment by the scaling rule, every key its face, and the bar its own.
TEST(WindowPlayer, ThePictureTheKeysAndTheBarShowTogether) {
  if (!have_xvfb_and_xdotool()) GTEST_SKIP() << "needs Xvfb and xdotool";
  constexpr int kWidth = 1366, kHeight = 768;
  constexpr double kMomentMs = 10300;  // the dialog is open from 9.6 s to 11 s
  RunDir dir;
  const std::string lesson = std::string(LESSONS_DIR) + "/sencilla-es.movie";
  std::ofstream("dialog.txt") << "wait 10300\nshot dialog.png\n";
  ASSERT_EQ(wait_exit(start({HEADLESS_EXE, "--script", "dialog.txt", "--grace", "0"})), 3)
      << slurp("stderr.txt");
  const Picture dialog = read_png("dialog.png");
  ASSERT_EQ(dialog.size(), 640u * 480u);

  const std::string log = dir.path() + "/window.log";
  const double end_ms =
      static_cast<double>(host::outline_of(host::parse_movie(slurp(lesson))).end_ms);
  const host::PlayerBar bar =
      host::lay_out_player_bar(kWidth, kHeight, static_cast<uint64_t>(end_ms));
  const host::KeyLayout layout = host::lay_out(kWidth, bar.y, true);
  const host::PlayerControl& timeline = *bar.find(host::PlayerAction::timeline);
  Picture shown;
  {
    FullScreenWindow window(log, {"--keys", "--play", lesson}, kWidth, kHeight);
    ASSERT_TRUE(window.started()) << "Xvfb did not start";
    ASSERT_TRUE(wait_for_event(log, "mode graphics", 30)) << slurp("stderr.txt");
    EXPECT_EQ(window.xdotool("search --sync --name '^Trivanta$' windowfocus --sync %1 key space"),
              0);
    const int x = host::timeline_x(timeline, kMomentMs, end_ms);
    EXPECT_NEAR(host::timeline_moment(timeline, x, end_ms), kMomentMs, 100);
    window.click(x, timeline.y + timeline.height / 2.0);
    ASSERT_TRUE(wait_for_event(log, "file-created ventana.tmp", 20)) << slurp("stderr.txt");
    std::this_thread::sleep_for(std::chrono::milliseconds(700));
    shown = read_x_screen(window.display(), kWidth, kHeight);
    EXPECT_EQ(window.stop(), 0);
  }
  ASSERT_EQ(shown.size(), static_cast<size_t>(kWidth) * kHeight);
  auto at = [&](int x, int y) { return shown[static_cast<size_t>(y) * kWidth + x]; };
  const host::Viewport& v = layout.picture;
  Picture picture;
  for (int y = v.y; y < v.y + v.height; ++y)
    for (int x = v.x; x < v.x + v.width; ++x) picture.push_back(at(x, y));
  EXPECT_EQ(compare_shown(picture, host::scale_sharp(dialog, v.width, v.height), v.width,
                          kSmoothingTolerance),
            "");
  for (const host::OnScreenKey& k : layout.keys)
    EXPECT_EQ(at(k.x + k.size / 2, k.y + k.size / 8), 0x333333u) << "a key's face";
  EXPECT_EQ(at(1, bar.y + 1), 0x181818u) << "the bar's own";
}

// Whether `check` holds within `seconds`, looked at every 100 ms: for what a window shows
// a frame or more after the input that changed it.
bool comes_true(const std::function<bool()>& check, int seconds = 10) {
  for (int tries = 0; tries < seconds * 10; ++tries) {
    if (check()) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
  }
  return check();
}

// How many pixels of `label` (white where set) drawn at (x, y) on `shown` differ: white
// where it is set, `ground` where it is not.
int label_differs(const Picture& shown, int shown_width, int x, int y,
                  const std::vector<uint32_t>& label, int width, uint32_t ground) {
  int differ = 0;
  for (int row = 0; row < static_cast<int>(label.size()) / std::max(1, width); ++row)
    for (int col = 0; col < width; ++col) {
      const uint32_t want = label[static_cast<size_t>(row) * width + col] ? 0xFFFFFFu : ground;
      differ += shown[static_cast<size_t>(y + row) * shown_width + x + col] != want;
    }
  return differ;
}

// The bar as a teacher uses it: the time beside the timeline, "0:00 / 0:32" at the start
// and the moment of each step after; Left and the step back control each go back to just
// before the child's previous input, as the controls say; the keypad's + and - one speed
// each; the name of the control under the pointer shown by it, with its key.
TEST(WindowPlayer, TheBarShowsTheTimeStepsBackAndNamesItsControls) {
  if (!have_xvfb_and_xdotool()) GTEST_SKIP() << "needs Xvfb and xdotool";
  constexpr int kWidth = 1366, kHeight = 768;
  RunDir dir;
  const std::string lesson = std::string(LESSONS_DIR) + "/sencilla-es.movie";
  const host::LessonOutline outline = host::outline_of(host::parse_movie(slurp(lesson)));
  const host::PlayerBar bar = host::lay_out_player_bar(kWidth, kHeight, outline.end_ms);
  host::LessonControls controls(outline);  // what the window's controls must come to
  const std::string log = dir.path() + "/window.log";
  FullScreenWindow window(log, {"--play", lesson}, kWidth, kHeight);
  ASSERT_TRUE(window.started()) << "Xvfb did not start";
  ASSERT_TRUE(wait_for_event(log, "mode graphics", 30)) << slurp("stderr.txt");
  auto keys = [&](const std::string& names) {
    EXPECT_EQ(window.xdotool("search --sync --name '^Trivanta$' windowfocus --sync %1 key " +
                             names + " sleep 0.7"),
              0);
  };
  auto time_shown = [&](double moment_ms) {
    const Picture shown = read_x_screen(window.display(), kWidth, kHeight);
    int w = 0, h = 0;
    const std::string text =
        host::lesson_clock_text(moment_ms, static_cast<double>(outline.end_ms));
    const std::vector<uint32_t> label = host::text_pixels(text, bar.text_scale, w, h);
    return label_differs(shown, kWidth, bar.time.x + bar.time.width - w,
                         bar.time.y + (bar.time.height - h) / 2, label, w, 0x181818u) == 0
               ? text
               : "not \"" + text + "\"";
  };
  auto lit = [&](host::PlayerAction action) {
    const Picture shown = read_x_screen(window.display(), kWidth, kHeight);
    const host::PlayerControl& c = *bar.find(action);
    return shown[static_cast<size_t>(c.y + c.height / 8) * kWidth + c.x + c.width / 2] == 0x008282u;
  };

  // The play and pause control shows what a press of it would do: pause while the lesson
  // plays, play while it is paused.
  auto play_pause_shows = [&](bool pause_icon) {
    const Picture shown = read_x_screen(window.display(), kWidth, kHeight);
    const host::PlayerControl& c = *bar.find(host::PlayerAction::play_pause);
    int w = 0, h = 0;
    const std::vector<uint32_t> icon =
        host::player_picture(c.action, pause_icon, "es", c.height, w, h);
    return label_differs(shown, kWidth, c.x + (c.width - w) / 2, c.y + (c.height - h) / 2, icon, w,
                         0x333333u) == 0;
  };
  EXPECT_TRUE(comes_true([&] { return play_pause_shows(true); })) << "playing: the pause icon";
  EXPECT_FALSE(play_pause_shows(false));
  keys("space Home");  // paused, at the start
  EXPECT_TRUE(comes_true([&] { return play_pause_shows(false); })) << "paused: the play icon";
  EXPECT_FALSE(play_pause_shows(true));
  controls.to_start(0);
  EXPECT_EQ(time_shown(0), "0:00 / 0:32");
  keys("Right Right Right Right");
  for (int i = 0; i < 4; ++i) controls.step(0);
  EXPECT_EQ(time_shown(controls.moment(0)), "0:14 / 0:32");
  keys("Left");
  controls.step_back(0);
  EXPECT_EQ(time_shown(controls.moment(0)), "0:13 / 0:32") << "back before the fourth input";
  const host::PlayerControl& back = *bar.find(host::PlayerAction::step_back);
  window.click(back.x + back.width / 2.0, back.y + back.height / 2.0, "0.7");
  controls.step_back(0);
  EXPECT_EQ(time_shown(controls.moment(0)), "0:12 / 0:32") << "and before the third";

  // The pointer stays on the step back control: its name and key show above it.
  const Picture shown = read_x_screen(window.display(), kWidth, kHeight);
  int w = 0, h = 0;
  const std::string tip = host::player_tip_text(host::PlayerAction::step_back, "es");
  EXPECT_EQ(tip, "Un paso atrás (Izquierda)");
  const std::vector<uint32_t> label = host::text_pixels(tip, bar.text_scale, w, h);
  const host::BarBox box = host::player_tip_box(bar, host::PlayerAction::step_back, w, h);
  EXPECT_EQ(label_differs(shown, kWidth, box.x + (box.width - w) / 2, box.y + (box.height - h) / 2,
                          label, w, 0),
            0)
      << "the name under the pointer";

  EXPECT_TRUE(lit(host::PlayerAction::speed_one));
  keys("KP_Add");
  EXPECT_TRUE(lit(host::PlayerAction::speed_two)) << "one speed faster";
  EXPECT_FALSE(lit(host::PlayerAction::speed_four));
  keys("KP_Subtract KP_Subtract");
  EXPECT_TRUE(lit(host::PlayerAction::speed_half)) << "two speeds slower";
  keys("plus");
  EXPECT_TRUE(lit(host::PlayerAction::speed_one)) << "the + of the keyboard, once too";
  keys("minus");
  EXPECT_TRUE(lit(host::PlayerAction::speed_half)) << "and its -";
  keys("space");
  EXPECT_TRUE(comes_true([&] { return play_pause_shows(true); }))
      << "playing again: the pause icon";
  EXPECT_EQ(window.stop(), 0);
}

// A lesson in the window as it opens (no --fullscreen): the window grows under the
// 640 x 480 picture by the bar's height, so that the picture keeps its size and the bar's
// controls are as large as a finger; the bar shows where its layout for that window says,
// the play and pause control what a press would do. Drawn into the window's own surface
// (as on Xvfb) and by SDL's renderer, which keeps each picture made for the next frames.
TEST(WindowPlayer, TheDefaultWindowGrowsByTheBarAndKeepsTheControlsAFingersSize) {
  if (!have_xvfb_and_xdotool()) GTEST_SKIP() << "needs Xvfb and xdotool";
  constexpr int kScreenWidth = 1024, kScreenHeight = 768;
  const std::string lesson = std::string(LESSONS_DIR) + "/sencilla-es.movie";
  const int bar_height = host::player_bar_height_under(480);
  const host::PlayerBar bar = host::lay_out_player_bar(
      640, 480 + bar_height, host::outline_of(host::parse_movie(slurp(lesson))).end_ms);
  EXPECT_EQ(bar.y, 480) << "the whole picture above the bar";
  for (const char* renderer : {"SDL_RENDER_DRIVER", "SDL_RENDER_DRIVER=software"}) {
    SCOPED_TRACE(renderer);
    RunDir dir;
    const std::string log = dir.path() + "/window.log";
    Xvfb xvfb(kScreenWidth, kScreenHeight);
    ASSERT_FALSE(xvfb.display().empty()) << "Xvfb did not start";
    const std::string on_display = "DISPLAY=" + xvfb.display() +
                                   " xdotool search --sync --name "
                                   "'^Trivanta$' ";
    const pid_t app =
        start({WINDOW_EXE, "--play", lesson},
              {"DISPLAY=" + xvfb.display(), "SDL_VIDEODRIVER", "WAYLAND_DISPLAY",
               "SDL_AUDIODRIVER=dummy", "TRIVANTA_EVENT_LOG=" + log, kLeakRules, renderer});
    ASSERT_TRUE(wait_for_event(log, "mode graphics", 30)) << slurp("stderr.txt");
    std::map<std::string, int> g;  // the window's X, Y, WIDTH and HEIGHT
    auto grown = [&] {
      if (std::system((on_display + "getwindowgeometry --shell %1 > geometry.txt").c_str()) != 0)
        return false;
      std::istringstream lines(slurp("geometry.txt"));
      for (std::string line; std::getline(lines, line);)
        if (const size_t eq = line.find('='); eq != std::string::npos)
          g[line.substr(0, eq)] = std::atoi(line.c_str() + eq + 1);
      return g["HEIGHT"] == 480 + bar_height;
    };
    EXPECT_TRUE(comes_true(grown)) << "grown by the bar: " << g["HEIGHT"];
    EXPECT_EQ(g["WIDTH"], 640);
    // The play and pause control shows `pause_icon` or the other.
    auto play_pause_shows = [&](const Picture& shown, bool pause_icon) {
      const host::PlayerControl& c = *bar.find(host::PlayerAction::play_pause);
      int w = 0, h = 0;
      const std::vector<uint32_t> icon =
          host::player_picture(c.action, pause_icon, "es", c.height, w, h);
      return label_differs(shown, kScreenWidth, g["X"] + c.x + (c.width - w) / 2,
                           g["Y"] + c.y + (c.height - h) / 2, icon, w, 0x333333u) == 0;
    };
    Picture shown;
    auto at = [&](int x, int y) {
      return shown[static_cast<size_t>(g["Y"] + y) * kScreenWidth + g["X"] + x];
    };
    EXPECT_TRUE(comes_true([&] {
      shown = read_x_screen(xvfb.display(), kScreenWidth, kScreenHeight);
      return at(1, bar.y + 1) == 0x181818u && play_pause_shows(shown, true);
    })) << "the bar's own, and the pause icon while it plays";
    EXPECT_NE(at(1, bar.y - 1), 0x181818u) << "the picture's";
    for (const host::PlayerControl& c : bar.controls) {
      EXPECT_GE(c.height, 48) << "as large as a finger: control " << static_cast<int>(c.action);
      if (c.action != host::PlayerAction::timeline) {
        EXPECT_EQ(at(c.x + c.width / 2, c.y), 0xAAAAAAu)
            << "its frame, control " << static_cast<int>(c.action);
      }
    }
    EXPECT_EQ(std::system((on_display + "windowfocus --sync %1 key space").c_str()), 0);
    EXPECT_TRUE(comes_true([&] {
      shown = read_x_screen(xvfb.display(), kScreenWidth, kScreenHeight);
      return play_pause_shows(shown, false) && !play_pause_shows(shown, true);
    })) << "paused: the play icon";
    kill(app, SIGTERM);
    EXPECT_EQ(wait_exit(app), 0);
  }
}

// A lesson in which the program ends (the question answered "Cancelar", the exit screen's
// key): the window stays on the last picture with the player's bar, and a seek back plays
// the lesson again from its start.
TEST(WindowPlayer, ALessonThatEndsTheProgramStaysUntilSoughtBack) {
  if (!have_xvfb_and_xdotool()) GTEST_SKIP() << "needs Xvfb and xdotool";
  RunDir dir;
  std::ofstream("ends.txt") << "wait 11000\nclick 280 197\nwait 800\nkey ESC\nwait 1500\n"
                               "click 355 217\nwait 3000\nkey ENTER\nwait 2000\n";
  ASSERT_EQ(wait_exit(start({HEADLESS_EXE, "--script", "ends.txt", "--record", "ends.movie"})), 0)
      << slurp("stderr.txt");
  const std::string log = dir.path() + "/window.log";
  const host::PlayerBar bar = host::lay_out_player_bar(
      1366, 768, host::outline_of(host::parse_movie(slurp("ends.movie"))).end_ms);
  const host::PlayerControl& four = *bar.find(host::PlayerAction::speed_four);
  FullScreenWindow window(log, {"--play", "ends.movie"});
  ASSERT_TRUE(window.started()) << "Xvfb did not start";
  ASSERT_TRUE(wait_for_event(log, "mode graphics", 30)) << slurp("stderr.txt");
  window.click(four.x + four.width / 2.0, four.y + four.height / 2.0);
  ASSERT_TRUE(wait_for_event(log, "exit 0", 30)) << "the program ended in the lesson";
  std::this_thread::sleep_for(std::chrono::milliseconds(1000));
  ASSERT_EQ(window.xdotool("search --name '^Trivanta$'"), 0) << "the window stays";
  EXPECT_EQ(window.xdotool("search --sync --name '^Trivanta$' windowfocus --sync %1 key Home"), 0);
  bool again = false;
  for (int tries = 0; tries < 100 && !again; ++tries) {
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    const std::string events = slurp(log);
    again = events.find(" exit 0") == std::string::npos &&
            events.find(" mode graphics") != std::string::npos;
  }
  EXPECT_TRUE(again) << "sought back, the lesson plays from its start again";
  EXPECT_EQ(window.stop(), 0);
}

}  // namespace

// The window's --code: a letter put into the empty doubly linked list with the code beside
// the picture. The picture stands left of the panel, the harness's screen in the smaller
// viewport; the panel ends on the insertion's last line, lit, with the pointer named by it,
// drawn as the host core draws the line the harness's replay says last (--code). F3 hides
// the panel and gives the picture its room back. The window's log is the harness's without
// the code: the code's lines are the panel's alone.
TEST(WindowCode, ShowsTheLitLineBesideThePictureAndF3HidesIt) {
  if (!have_xvfb_and_xdotool()) GTEST_SKIP() << "needs Xvfb and xdotool";
  constexpr int kWidth = 1366, kHeight = 768;
  const int panel_width = std::min(kWidth / 2, host::code_column_width(kHeight));
  const host::Viewport beside = host::lay_out(kWidth - panel_width, kHeight, false).picture;
  const host::Viewport alone = host::fit_picture(kWidth, kHeight);
  RunDir dir;
  const std::string log = dir.path() + "/window.log";
  Picture with_code, without_code;
  {
    FullScreenWindow window(log, {"--code", "--record", "window.movie"}, kWidth, kHeight);
    ASSERT_TRUE(window.started()) << "Xvfb did not start";
    ASSERT_TRUE(wait_for_event(log, "file-created ventana.tmp", 30)) << slurp("stderr.txt");
    EXPECT_EQ(window.xdotool("search --sync --name '^Trivanta$' windowfocus --sync %1"), 0);
    window.click_picture(beside, 210, 160);
    ASSERT_TRUE(wait_for_event(log, "file-created combo.tmp", 10));
    window.click_picture(beside, 150, 203);
    ASSERT_TRUE(wait_for_event(log, "file-deleted combo.tmp", 10));
    window.click_picture(beside, 280, 197);
    ASSERT_TRUE(wait_for_event(log, "file-deleted ventana.tmp", 10));
    window.click_picture(beside, 72, 417);  // A
    ASSERT_TRUE(wait_for_event(log, "cursor-shape cruz", 10));
    window.click_picture(beside, 300, 200);
    ASSERT_TRUE(wait_for_event(log, "node-in A", 10)) << slurp(log);
    // The insertion's lines a third of a second each, then its last one stays.
    std::this_thread::sleep_for(std::chrono::milliseconds(7000));
    with_code = read_x_screen(window.display(), kWidth, kHeight);
    EXPECT_EQ(window.xdotool("key F3"), 0);
    std::this_thread::sleep_for(std::chrono::milliseconds(700));
    without_code = read_x_screen(window.display(), kWidth, kHeight);
    EXPECT_EQ(window.stop(), 0);
  }
  const Replay r = replay_window_movie(log);
  ASSERT_EQ(r.exit_code, 3) << slurp("stderr.txt");
  EXPECT_EQ(first_difference(r.window, r.harness), "");
  ASSERT_EQ(
      wait_exit(start({HEADLESS_EXE, "--script", "again.movie", "--code", "--log", "code.log"})),
      3);
  std::string last_code;
  for (const std::string& e : events_of(slurp("code.log")))
    if (e.starts_with(" code ")) last_code = e;
  ASSERT_EQ(last_code, " code doble-insertar 18 n=A");
  const host::events::Code lit{"doble-insertar", 18, {{"n", 'A'}}};
  const std::vector<uint32_t> panel = host::code_column_pixels(
      host::program_code("es"), &lit, panel_width, kHeight, host::code_column_scale(kHeight));

  ASSERT_EQ(with_code.size(), static_cast<size_t>(kWidth) * kHeight);
  ASSERT_EQ(without_code.size(), with_code.size());
  auto area = [](const Picture& shown, int x, int y, int w, int h) {
    Picture out;
    for (int row = y; row < y + h; ++row)
      for (int col = x; col < x + w; ++col)
        out.push_back(shown[static_cast<size_t>(row) * kWidth + col]);
    return out;
  };
  EXPECT_EQ(compare_shown(area(with_code, kWidth - panel_width, 0, panel_width, kHeight), panel,
                          panel_width, 0),
            "")
      << "the panel, its last line lit";
  const Picture end = read_png("end.png");
  ASSERT_EQ(end.size(), 640u * 480u);
  for (auto [shown, v] : {std::pair{&with_code, beside}, {&without_code, alone}}) {
    const bool whole = v.width == 640 * v.whole_factor;
    EXPECT_EQ(compare_shown(area(*shown, v.x, v.y, v.width, v.height),
                            host::scale_sharp(end, v.width, v.height), v.width,
                            whole ? 0 : kSmoothingTolerance),
              "")
        << "the picture " << v.width << " px wide";
  }
}
