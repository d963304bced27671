// Movies: the answers the program read, written as changes only, read back and played so
// that the program gets the very same answers; texts that are not movies refused by line.
#include "host/lesson/movie.h"

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <optional>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "pc/host.h"
#include "pc/machine.h"
#include "test_machine.h"
#include "words_in.h"

namespace {

using pc::Answer;
using pc::Read;

// A session's reads: a mouse polled 1000 times unchanged, a press, key checks around two
// presses of one key, delays, a clock read whose seconds change.
std::vector<Answer> session() {
  std::vector<Answer> reads;
  uint64_t us = 0;
  auto read = [&](Read r, std::array<int, 4> v) { reads.push_back({r, v, us += 1000}); };
  for (int i = 0; i < 1000; ++i) {
    read(Read::mouse, {0, 320, 240});
    read(Read::key_check, {0});
  }
  read(Read::mouse, {1, 320, 240});
  read(Read::delay, {});
  read(Read::key_check, {1});
  read(Read::key, {'a'});
  read(Read::key, {'a'});
  read(Read::port, {8});
  read(Read::time_of_day, {10, 0, 1, 50});
  read(Read::time_of_day, {10, 0, 2, 0});  // the same minute: no line
  read(Read::delay, {});
  read(Read::mouse, {0, 320, 240});
  return reads;
}

TEST(Movie, KeepsOnlyTheChangesAndPlaysEveryAnswerBack) {
  host::MovieRecorder recorder;
  const std::vector<Answer> reads = session();
  for (Answer a : reads) recorder.pass(a);
  const std::string text = recorder.text(reads.back().us + 5000);
  ASSERT_TRUE(text.starts_with("trivanta-movie 1\n")) << text;
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);)
    if (!line.starts_with('#')) lines.push_back(line);
  EXPECT_EQ(lines,
            (std::vector<std::string>{"trivanta-movie 1", "1 0 mouse 0 320 240", "2 0 kbhit 0",
                                      "2001 1998 mouse 1 320 240", "2003 1 kbhit 1",
                                      "2004 0 getch 97", "2005 0 getch 97", "2006 0 port 8",
                                      "2007 0 time 10 0", "2010 2 mouse 0 320 240", "2015 0 end"}));

  host::MoviePlayer player(host::parse_movie(text));
  std::vector<uint64_t> clock;
  player.clock = [&](uint64_t us) { clock.push_back(us); };
  for (const Answer& recorded : reads) {
    Answer live{recorded.read, {}, 0};  // what a machine without input would answer
    if (recorded.read == Read::time_of_day) live.value = {11, 30, 7, 0};
    player.pass(live);
    Answer wanted = recorded;
    if (recorded.read == Read::time_of_day) wanted.value = {10, 0, 7, 0};  // its own seconds
    EXPECT_EQ(live, wanted) << "read " << &recorded - reads.data();
  }
  EXPECT_EQ(clock.front(), 1000u);
  EXPECT_EQ(clock.back(), 2010000u) << "the clock is set to each line's time";
  Answer more{Read::mouse, {}, 0};
  try {
    player.pass(more);
    FAIL() << "a read after the end";
  } catch (const host::Stop& stop) {
    EXPECT_EQ(stop.exit_code, host::MoviePlayer::kStoppedAtEnd);
  }
}

// Handed to a sink, the movie is the one kept in memory, each line given over at the read
// it tells of (a crash loses nothing written before it), and the end only when asked.
TEST(Movie, ARecordingHandsEachLineOverAsItHappens) {
  struct Lines : host::MovieSink {
    std::string all;
    void take(std::string_view lines) override { all += lines; }
  } sink;
  const std::vector<Answer> reads = session();
  host::MovieRecorder kept, handed(&sink, nullptr);
  ASSERT_TRUE(sink.all.starts_with("trivanta-movie 1\n")) << "the header at once";
  for (size_t i = 0; i < reads.size(); ++i) {
    Answer a = reads[i], b = reads[i];
    kept.pass(a);
    handed.pass(b);
    // What the movie in memory holds by now, but for the end line text() adds.
    const std::string now = kept.text(0);
    EXPECT_EQ(sink.all, now.substr(0, now.rfind('\n', now.size() - 2) + 1)) << "read " << i;
  }
  const uint64_t end_us = reads.back().us + 5000;
  EXPECT_EQ(handed.text(end_us), "") << "nothing kept";
  handed.end(end_us);
  EXPECT_EQ(sink.all, kept.text(end_us));
  Answer late{Read::mouse, {1, 2, 3}, end_us + 1000};
  handed.pass(late);
  EXPECT_EQ(sink.all, kept.text(end_us)) << "nothing after the end";
}

// A program that reads otherwise than the movie says is stopped, the line named.
TEST(Movie, AReplayThatLeavesThePathIsStoppedAtTheLine) {
  host::MoviePlayer player(
      host::parse_movie("trivanta-movie 1\n0 0 mouse 0 1 1\n# a comment\n5 3 getch 13\n9 0 end\n"));
  Answer a{Read::mouse, {}, 0};
  for (int i = 0; i < 4; ++i) player.pass(a);  // the first, and three the same
  Answer key{Read::key_check, {}, 0};          // where the movie has a key read
  EXPECT_THROW(player.pass(key), host::Stop);
  EXPECT_EQ(player.error(), "línea 4: el programa leyó kbhit donde la película tiene getch");
}

// Between its lines a movie repeats the last answer of each read, but never a key: a key
// read where the movie has no line was a key the program did not get, and stops the replay
// there. A read of a kind the movie never answered stops it too.
TEST(Movie, AKeyReadTheMovieHasNoLineForStopsTheReplay) {
  const std::string text = "trivanta-movie 1\n0 0 getch 13\n1 0 mouse 0 5 5\n9 3 end\n";
  const struct {
    std::vector<Read> reads;
    const char* error;  // "" when the replay goes on
  } cases[] = {
      {{Read::key, Read::mouse, Read::mouse, Read::mouse}, ""},
      {{Read::key, Read::mouse, Read::key},
       "línea 4: el programa leyó getch antes de la línea de la película, que ahí no tiene "
       "respuesta para esa lectura"},
      {{Read::key, Read::mouse, Read::key_check},
       "línea 4: el programa leyó kbhit antes de la línea de la película, que ahí no tiene "
       "respuesta para esa lectura"},
  };
  for (const auto& c : cases) {
    host::MoviePlayer player(host::parse_movie(text));
    std::string error;
    try {
      for (Read r : c.reads) {
        Answer a{r, {7, 7, 7}, 0};
        player.pass(a);
        if (r == Read::key) {
          EXPECT_EQ(a.value[0], 13);
        }
      }
    } catch (const host::Stop&) {
      error = player.error();
    }
    EXPECT_EQ(error, c.error) << c.reads.size() << " reads";
  }
}

// A player for a host that cannot unwind the program holds instead of throwing: at the end
// and where the program leaves the path, every later read keeps the machine's answer. It
// also says when the very next read is answered at a line's time, for a host that waits
// for that moment in real time.
TEST(Movie, AHoldingPlayerThrowsNothingAndSaysWhenTheNextLineComes) {
  const std::string text = "trivanta-movie 1\n4 0 mouse 0 1 1\n9 2 mouse 1 5 5\n12 1 end\n";
  host::MoviePlayer player(host::parse_movie(text), host::MoviePlayer::AtEnd::hold);
  std::vector<std::optional<uint64_t>> next;
  for (int i = 0; i < 6; ++i) {
    next.push_back(player.next_line_us());
    Answer a{Read::mouse, {0, 9, 9}, 0};
    player.pass(a);
    EXPECT_EQ(a.value[0], i < 3 ? 0 : i < 5 ? 1 : 0) << "read " << i;
  }
  EXPECT_EQ(next, (std::vector<std::optional<uint64_t>>{4000, std::nullopt, std::nullopt, 9000,
                                                        std::nullopt, 12000}));
  EXPECT_TRUE(player.held());
  EXPECT_TRUE(player.error().empty()) << "the end is no fault";
  EXPECT_EQ(player.next_line_us(), std::nullopt);

  host::MoviePlayer strays(host::parse_movie(text), host::MoviePlayer::AtEnd::hold);
  Answer key{Read::key_check, {1}, 0};
  strays.pass(key);
  EXPECT_TRUE(strays.held());
  EXPECT_EQ(strays.error(), "línea 2: el programa leyó kbhit donde la película tiene mouse");
  EXPECT_EQ(key.value[0], 1) << "held, the machine's answer stays";
}

// A lesson played and then taken over is one movie: the recorder notes the player's answers,
// then the machine's own.
TEST(Movie, ARecordingGoesOnLiveWhenThePlayerIsLetGo) {
  host::MoviePlayer player(host::parse_movie("trivanta-movie 1\n1 0 mouse 1 7 7\n5 0 end\n"));
  host::MovieRecorder recorder(&player);
  EXPECT_TRUE(recorder.plays());
  Answer a{Read::mouse, {0, 0, 0}, 1000};
  recorder.pass(a);
  recorder.set_inner(nullptr);
  EXPECT_FALSE(recorder.plays());
  Answer live{Read::mouse, {0, 30, 40}, 2000};
  recorder.pass(live);
  EXPECT_EQ(live.value, (std::array<int, 4>{0, 30, 40, 0}));
  const std::string text = recorder.text(3000);
  EXPECT_NE(text.find("\n1 0 mouse 1 7 7\n2 0 mouse 0 30 40\n3 0 end\n"), std::string::npos)
      << text;
}

// A host that lets go of the player while the program waits for a key (a lesson taken
// over there): the program then waits for a key of its own, not the movie's.
class TakenOverInKeyWait : public host::Host {
 public:
  explicit TakenOverInKeyWait(host::MovieRecorder& recorder) : recorder_(recorder) {}
  uint64_t now_us() const override { return 0; }
  void service(pc::Machine& machine, host::Service what) override {
    if (what != host::Service::keyboard_wait) return;
    if (waits_++ == 0)
      recorder_.set_inner(nullptr);
    else
      machine.keyboard.push({'x', 0});
  }
  void delay(pc::Machine&, int) override {}
  int waits_ = 0;

 private:
  host::MovieRecorder& recorder_;
};

TEST(Movie, AKeyWaitTakenOverWaitsForALiveKey) {
  host::MoviePlayer player(host::parse_movie("trivanta-movie 1\n0 0 getch 13\n9 0 end\n"));
  host::MovieRecorder recorder(&player);
  TakenOverInKeyWait host(recorder);
  pc::Machine machine(host);
  machine.set_tape(&recorder);
  EXPECT_EQ(machine.read_key(), 'x') << "not the movie's Enter, nor nothing";
  EXPECT_EQ(host.waits_, 2);
}

// Each refusal in Spanish and, in a run that speaks English, in English; the file's own
// words (mouse, end, dump) as they are in both.
TEST(Movie, RefusesATextThatIsNotAMovieNamingTheLine) {
  const struct {
    const char* text;
    const char* spanish;
    const char* english;
  } cases[] = {
      {"trivanta-movie 2\n0 0 end\n",
       "línea 1: \"trivanta-movie 2\" no es \"trivanta-movie 1\": una película de otra versión, o "
       "no es una película",
       "line 1: \"trivanta-movie 2\" is not \"trivanta-movie 1\": a movie of another version, or "
       "not a movie"},
      {"", "línea 1: vacío, no es una película", "line 1: empty, not a movie"},
      {"trivanta-movie 1\n0 0 mouse 8 1 1\n", "línea 2: respuesta de mouse no válida \"8\"",
       "line 2: bad mouse answer \"8\""},
      {"trivanta-movie 1\n0 0 mouse 0 1\n", "línea 2: mouse lleva 3 números",
       "line 2: mouse takes 3 numbers"},
      {"trivanta-movie 1\n5 0 kbhit 1\n3 0 kbhit 0\n", "línea 3: el tiempo va hacia atrás (3 ms)",
       "line 3: the time runs back (3 ms)"},
      {"trivanta-movie 1\n5 0 kbhit 1\n4 0 kbhit 0\n", "línea 3: el tiempo va hacia atrás (4 ms)",
       "line 3: the time runs back (4 ms)"},
      {"trivanta-movie 1\n5 0 kbhit 1\n5 0 kbhit 0\n0 0 end\n",
       "línea 4: el tiempo va hacia atrás (0 ms)", "line 4: the time runs back (0 ms)"},
      {"trivanta-movie 1\n5 x kbhit 1\n", "línea 2: se esperaba MS SKIP READ ...",
       "line 2: expected MS SKIP READ ..."},
      {"trivanta-movie 1\n\n5 0 jump 1\n", "línea 3: línea desconocida \"5 0 jump 1\"",
       "line 3: unknown line \"5 0 jump 1\""},
      {"trivanta-movie 1\n5 0 end\n6 0 kbhit 1\n",
       "línea 3: tras end solo puede venir shot, dump o dac",
       "line 3: only shot, dump or dac may follow the end"},
      {"trivanta-movie 1\n5 0 dump\n", "línea 2: dump necesita un nombre de archivo",
       "line 2: dump needs a file name"},
      {"trivanta-movie 1\n5 0 end 1\n", "línea 2: end no lleva nada más",
       "line 2: end takes nothing more"},
  };
  for (const char* language : {"es", "en"}) {
    WordsIn words(language);
    for (const auto& c : cases) {
      const std::string wanted = std::string(language) == "en" ? c.english : c.spanish;
      try {
        host::parse_movie(c.text);
        ADD_FAILURE() << "accepted: " << c.text;
      } catch (const std::runtime_error& e) {
        EXPECT_EQ(std::string(e.what()), wanted) << c.text;
      }
    }
  }
  // An output may follow the end, or stand anywhere without time and count.
  host::Movie m = host::parse_movie("trivanta-movie 1\n0 0 kbhit 0\n4 2 end\ndump my_end.bin\n");
  ASSERT_EQ(m.lines.size(), 3u);
  EXPECT_EQ(m.lines[2].file, "my_end.bin");
  EXPECT_EQ(m.lines[2].at, 3u);
}

int harness(const std::string& args) {
  const std::string command =
      std::string(HEADLESS_EXE) + " --data " + RUN_DIR + " " + args + " >/dev/null 2>stderr.txt";
  const int status = std::system(command.c_str());
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// The harness refuses a movie of another version before the program starts, and stops a
// replay that leaves the movie's path.
TEST(Movie, APictureLineWritesOnlyAPlainNameInItsFolder) {
  for (const char* name : {"a.png", "turno-1.bin", "año.png", "x"})
    EXPECT_TRUE(host::is_plain_file_name(name)) << name;
  const std::string too_long(256, 'a');
  for (const std::string& name :
       std::vector<std::string>{"", ".", "..", "../x.png", "/tmp/x.png", "d/x.png", "d\\x.png",
                                ".hidden", "a b.png", "a\tb", "a\x1b[31m", too_long})
    EXPECT_FALSE(host::is_plain_file_name(name)) << name;
  EXPECT_FALSE(host::is_plain_file_name(std::string_view("a\0b", 3)));
}

TEST(Movie, TheHarnessRefusesABadMovie) {
  ScratchDir dir;
  std::ofstream("new.movie") << "trivanta-movie 7\n0 0 end\n";
  EXPECT_EQ(harness("--script new.movie --log run.log"), 2);
  EXPECT_EQ(slurp("stderr.txt"),
            "trivanta-headless: new.movie: línea 1: \"trivanta-movie 7\" no es \"trivanta-movie "
            "1\": una película de otra versión, o no es una película\n");
  EXPECT_EQ(slurp("run.log"), "") << "the program did not start";
  // The program's first read is the retrace (the intro's fade), not a key.
  std::ofstream("other.movie") << "trivanta-movie 1\n0 0 getch 13\n5 0 end\n";
  const struct {
    const char* args;
    const char* says;
  } stops[] = {
      {"--script other.movie",
       "trivanta-headless: other.movie: línea 2: el programa leyó port donde la película tiene "
       "getch\n"},
      {"--lang en --script other.movie",
       "trivanta-headless: other.movie: line 2: the program read port where the movie has "
       "getch\n"},
  };
  for (const auto& stop : stops) {
    EXPECT_EQ(harness(stop.args), 2) << stop.args;
    EXPECT_EQ(slurp("stderr.txt"), stop.says);
  }
}

// Ten minutes of a lesson left idle (a million reads) make a movie of a few lines.
TEST(Movie, ALongIdleLessonStaysSmall) {
  ScratchDir dir;
  std::ofstream("idle.txt") << "wait 13000\nclick 280 197\nwait 600000\n";
  EXPECT_EQ(harness("--script idle.txt --grace 0 --record idle.movie"), 3);
  const std::string movie = slurp("idle.movie");
  const long lines = std::count(movie.begin(), movie.end(), '\n');
  EXPECT_LT(lines, 1000) << "the intro's fades take most of them";
  EXPECT_EQ(harness("--script idle.movie --log again.log"), 3) << slurp("stderr.txt");
}

}  // namespace
