// Lessons in the harness: a lesson's picture lines write only plain names inside the
// output folder, a picture it cannot write is said once, and a lesson's plain script form
// (--export-script) is one the harness takes and plays to the same log as the lesson.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>
#include <vector>

#include "host/lesson/lesson_file.h"
#include "host/lesson/movie.h"
#include "host/lesson/movie_script.h"
#include "hosts/headless/headless_host.h"
#include "hosts/headless/script.h"
#include "processes.h"
#include "test_machine.h"

namespace {

namespace fs = std::filesystem;

// The harness on `args` in the current folder; its exit code.
int harness(const std::vector<std::string>& args) {
  std::vector<std::string> argv{HEADLESS_EXE, "--data", RUN_DIR};
  argv.insert(argv.end(), args.begin(), args.end());
  return wait_exit(start(argv));
}

// A shipped lesson with `line` put in after its first `at` lines.
std::string lesson_with(const std::string& line, int at) {
  const std::string movie = slurp(std::string(LESSONS_DIR) + "/sencilla-es.movie");
  size_t cut = 0;
  for (int i = 0; i < at; ++i) cut = movie.find('\n', cut) + 1;
  return movie.substr(0, cut) + line + "\n" + movie.substr(cut);
}

// A lesson's picture line with a folder in its name, a way up or an absolute path is
// refused (exit 2) and writes nothing anywhere, neither midway nor after the end; a plain
// name is written inside --out. A script's own pictures still go wherever it says.
TEST(HarnessLessons, APictureLineWritesOnlyAPlainNameInsideTheOutputFolder) {
  ScratchDir dir;
  fs::create_directories("a/b/out");
  const std::string absolute = dir.path() + "/abs.bin";
  struct Case {
    std::string line;
    int at;  // lines before it; 10000: after the end
    int exit_code;
    std::string says;  // on a refusal
  };
  const Case cases[] = {
      {"dump ../../x.bin", 20, 2, "../../x.bin"},
      {"dump ../../x.bin", 10000, 2, "../../x.bin"},
      {"dump " + absolute, 20, 2, absolute},
      {"shot " + absolute, 10000, 2, absolute.substr(0, 20)},
      {"dac sub/x.dac", 20, 2, "sub/x.dac"},
      {"dump .hidden", 20, 2, ".hidden"},
      {std::string("dump a\0b.bin", 12), 20, 2, "a\\x00b.bin"},  // not written as "a"
      {"dump plain.bin", 20, 3, ""},
      {"dump plain.bin", 10000, 3, ""},
  };
  for (const Case& c : cases) {
    const std::string what = c.line + (c.at == 10000 ? " after the end" : " midway");
    std::ofstream("a/b/lesson.movie") << lesson_with(c.line, c.at);
    fs::current_path("a/b");
    EXPECT_EQ(harness({"--script", "lesson.movie", "--out", "out"}), c.exit_code) << what;
    const std::string said = slurp("stderr.txt");
    fs::current_path(dir.path());
    if (c.exit_code == 2) {
      EXPECT_NE(said.find(c.says), std::string::npos) << what << ": " << said;
      EXPECT_TRUE(fs::is_empty("a/b/out")) << what;
    } else {
      EXPECT_EQ(slurp("a/b/out/plain.bin").size(), 640u * 480u) << what;
      fs::remove("a/b/out/plain.bin");
    }
    EXPECT_EQ(dir.listing(), "a") << what;
  }
  // Where the pictures are written: the host itself refuses a lesson's picture that is not
  // a plain name, whatever let it through, and writes a script's where it says.
  TestMachine t;
  t.host.set_output_dir("a/b/out");
  for (const std::string& name : {std::string("../../x.bin"), absolute, std::string("a\nb")}) {
    try {
      t.host.take_picture(t.machine, "dump", name, headless::HeadlessHost::PictureOf::lesson);
      ADD_FAILURE() << name << " was written";
    } catch (const host::Stop& stop) {
      EXPECT_EQ(stop.exit_code, 2) << name;
    }
  }
  EXPECT_TRUE(fs::is_empty("a/b/out"));
  EXPECT_EQ(dir.listing(), "a");
  t.host.take_picture(t.machine, "dump", "../../x.bin");
  EXPECT_EQ(slurp("a/x.bin").size(), 80u * 25 * 2)
      << "a script's dump (a text screen), where it says";
}

// A lesson's picture that cannot be written midway stops the run (exit 4), said once.
TEST(HarnessLessons, APictureThatCannotBeWrittenIsSaidOnce) {
  ScratchDir dir;
  fs::create_directory("taken");  // a folder where the picture would go
  std::ofstream("lesson.movie") << lesson_with("dump taken", 20);
  EXPECT_EQ(harness({"--script", "lesson.movie"}), 4);
  EXPECT_EQ(slurp("stderr.txt"), "trivanta-headless: no se puede escribir taken\n");
}

// Every lesson's script form is one the harness takes: an extended key of any scan code
// (also one the program never read the second byte of), a time of day, a pointer beyond
// any screen, the longest times a lesson has; a picture name a script could not say is refused.
TEST(HarnessLessons, AnExportedScriptIsAlwaysOneTheHarnessTakes) {
  const std::string head = "trivanta-movie 1\n";
  const std::string takes[] = {
      "5 0 kbhit 1\n6 0 getch 0\n7 0 getch 59\n8 0 end\n",
      "5 0 kbhit 1\n6 0 getch 0\n7 0 getch 0\n8 0 end\n",
      "5 0 kbhit 1\n6 0 getch 0\n8 0 end\n",
      "6 0 getch 0\n",
      "5 0 time 14 32\n65 0 time 14 33\n66 0 end\n",
      "5 0 mouse 1 65535 40000\n6 0 mouse 0 65535 40000\n7 0 end\n",
      "5 0 mouse 0 1 1\n43000000 0 mouse 0 2 2\n43000001 0 end\n",
  };
  for (const std::string& text : takes) {
    std::string script;
    try {
      script = host::script_of_movie(host::parse_movie(head + text));
      headless::parse_script(script);
    } catch (const std::exception& e) {
      ADD_FAILURE() << text << e.what() << "\n" << script;
    }
  }
  EXPECT_NE(host::script_of_movie(host::parse_movie(head + takes[0])).find("\nkey 0:59\n"),
            std::string::npos);
  EXPECT_NE(host::script_of_movie(host::parse_movie(head + takes[4])).find("\nclock 14:33\n"),
            std::string::npos);
  for (const std::string& name : {std::string("a b.bin"), std::string("a\0b.bin", 7),
                                  std::string("../x.bin"), std::string("/x.bin")}) {
    const std::string text = head + "5 0 mouse 0 1 1\ndump " + name + "\n6 0 end\n";
    EXPECT_THROW(host::script_of_movie(host::parse_movie(text)), std::runtime_error) << name;
  }
}

// Every place the pointer stood at a read of the lesson is a move of its script, whichever
// of x and y changed; a press where it stands moves nothing.
TEST(HarnessLessons, AnExportedScriptMovesToEveryPlaceThePointerStood) {
  const std::string movie =
      "trivanta-movie 1\n5 0 mouse 0 10 10\n6 0 mouse 0 10 20\n7 0 mouse 0 30 20\n"
      "8 0 mouse 1 30 20\n9 0 mouse 0 30 20\n10 0 mouse 0 31 21\n11 0 end\n";
  const headless::Script script =
      headless::parse_script(host::script_of_movie(host::parse_movie(movie)));
  std::vector<std::pair<int, int>> moves;
  for (const headless::Event& e : script.events)
    if (e.action == headless::Action::move) moves.emplace_back(e.x, e.y);
  EXPECT_EQ(moves, (std::vector<std::pair<int, int>>{{10, 10}, {10, 20}, {30, 20}, {31, 21}}));
}

// The lessons at hand: the shipped ones (in their languages), every lesson among the
// fuzz corpora's seeds, and lessons recorded here of sessions at another time of day and
// with extended keys the program does not know.
struct Lesson {
  fs::path file;
  std::string lang;
};
std::vector<Lesson> lessons_at_hand() {
  std::vector<Lesson> found;
  const std::string session = slurp(std::string(E2E_DIR) + "/sencilla_plana.txt");
  const std::string recorded[] = {
      "clock 14:32:50\n" + session,
      "wait 12000\nkey 0:59\nwait 500\nkey 0:0\nwait 500\n" + session,
  };
  for (size_t i = 0; i < std::size(recorded); ++i) {
    const std::string name = fs::current_path() / ("recorded" + std::to_string(i));
    std::ofstream(name + ".txt") << recorded[i];
    harness({"--script", name + ".txt", "--record", name + ".movie"});
    found.push_back({name + ".movie", "es"});
  }
  for (const auto& e : fs::directory_iterator(LESSONS_DIR))
    if (e.path().extension() == ".movie") {
      const std::string stem = e.path().stem();
      found.push_back({e.path(), stem.substr(stem.rfind('-') + 1)});
    }
  const fs::path corpora = fs::path(E2E_DIR).parent_path() / "fuzz" / "corpus";
  for (const auto& folder : fs::directory_iterator(corpora))
    for (const auto& e : fs::directory_iterator(folder))
      if (host::is_movie(slurp(e.path()))) found.push_back({e.path(), "es"});
  return found;
}

// Each lesson the harness takes, exported as a script, plays to the very same log (the
// screens at the same reads, the same exit at the same moment) and the same pictures, with
// --grace 0 when the lesson was stopped at its end; a lesson that leaves its own path
// plays the same up to where it does.
TEST(HarnessLessons, EachLessonsScriptPlaysToTheSameLog) {
  ScratchDir recordings;
  int round_trips = 0;
  for (const Lesson& lesson : lessons_at_hand()) {
    const std::string what = lesson.file.string();
    // A lesson cut off has no end line: it stops at the first read past its last line, a
    // moment no script can name (its script waits to that line), so it has no round trip.
    const host::LessonCheck read = host::check_lesson(slurp(lesson.file));
    if (read.movie && !read.movie->ended) continue;
    ScratchDir dir;
    fs::create_directories("lesson");
    fs::create_directories("script");
    const int code =
        harness({"--script", lesson.file, "--lang", lesson.lang, "--grace", "0", "--log",
                 "lesson.log", "--out", "lesson", "--export-script", "exported.txt"});
    if (!fs::exists("exported.txt")) {
      EXPECT_EQ(code, 2) << what << ": not exported, yet not refused";
      continue;
    }
    // A lesson the program ended itself in gives the program the time to end; one stopped
    // at its end (or where it left its path) stops there.
    const std::string grace = code == 3 || code == 2 ? "0" : "2000";
    const int script_code = harness({"--script", "exported.txt", "--lang", lesson.lang, "--grace",
                                     grace, "--log", "script.log", "--out", "script"});
    EXPECT_EQ(slurp("stderr.txt").find("exported.txt: line"), std::string::npos)
        << what << ": refused: " << slurp("stderr.txt");
    if (code != 2) {
      EXPECT_EQ(script_code, code) << what << ": " << slurp("stderr.txt");
    }
    const std::string lesson_log = slurp("lesson.log"), script_log = slurp("script.log");
    if (code == 2) {  // left its path: the same up to there
      const std::string upto = lesson_log.substr(0, lesson_log.rfind('\n', lesson_log.size() - 2));
      EXPECT_TRUE(script_log.starts_with(upto)) << what;
    } else {
      EXPECT_EQ(script_log, lesson_log) << what;
    }
    for (const auto& picture : fs::directory_iterator("lesson"))
      EXPECT_EQ(slurp("script" / picture.path().filename()), slurp(picture.path())) << what;
    ++round_trips;
  }
  EXPECT_GE(round_trips, 8) << "the shipped and recorded lessons at least";
}

}  // namespace
