// The window's recording file: written at the host's turns at least once a second, emptied
// for a lesson played again, and a FIFO that nobody reads (yet, slowly, or any more) never
// makes the window wait.
#include "hosts/sdl/recording_file.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <string>

#include "host/failure.h"
#include "test_machine.h"

namespace {

constexpr uint64_t kSecond = sdl::RecordingFile::kWriteEveryUs;

// What a reader of `fd` (opened without blocking) can read now.
std::string read_now(int fd) {
  std::string got;
  char buffer[65536];
  for (ssize_t n; (n = ::read(fd, buffer, sizeof buffer)) > 0;) got.append(buffer, n);
  return got;
}

TEST(RecordingFile, WrittenAtTheTurnsAtLeastOnceASecondAndEmptiedToStartOver) {
  ScratchDir dir;
  std::string both = "old text, longer than the recording\n";
  {
    FILE* f = std::fopen("r.movie", "w");
    std::fputs(both.c_str(), f);
    std::fclose(f);
  }
  sdl::RecordingFile file("trivanta", "r.movie");
  EXPECT_EQ(slurp("r.movie"), "") << "emptied when opened";
  file.take("head\n");
  file.at_turn(kSecond);
  EXPECT_EQ(slurp("r.movie"), "head\n");
  file.take("1 0 mouse 0 1 1\n");
  file.at_turn(kSecond + kSecond / 2);
  file.at_turn(2 * kSecond - 1);
  file.take("2 0 mouse 1 1 1\n");
  file.at_turn(2 * kSecond);
  EXPECT_EQ(slurp("r.movie"), "head\n1 0 mouse 0 1 1\n2 0 mouse 1 1 1\n")
      << "a second after the last write, whatever the turns between";
  file.take("3 0 kbhit 1\n");
  file.write_now();
  EXPECT_EQ(slurp("r.movie"), "head\n1 0 mouse 0 1 1\n2 0 mouse 1 1 1\n3 0 kbhit 1\n");
  file.take("4 0 kbhit 0\n");
  file.start_over();
  file.take("again\n");
  EXPECT_TRUE(file.finish());
  EXPECT_EQ(slurp("r.movie"), "again\n") << "only the fresh recording";
}

TEST(RecordingFile, AFolderThatIsNotThereIsRefusedAtOnce) {
  ScratchDir dir;
  try {
    sdl::RecordingFile file("trivanta", "no/r.movie");
    FAIL() << "opened";
  } catch (const host::Failure& f) {
    EXPECT_EQ(f.exit_code(), 1);
    EXPECT_STREQ(f.what(), "no se puede escribir no/r.movie: no existe el archivo o el directorio");
  }
}

// Nobody reads the FIFO at first: nothing blocks, the lines wait; a reader that comes gets
// the whole recording from its first line; one that reads slowly gets it all in order; one
// that goes away ends the recording, not the process. In a child: a wait would hang it.
TEST(RecordingFile, AFifoNeverMakesItWait) {
  ScratchDir dir;
  ASSERT_EQ(::mkfifo("r.fifo", 0600), 0);
  ASSERT_EQ(::mkfifo("gone.fifo", 0600), 0);
  const int code = run_in_child(60, [] {
    if (!std::freopen("said.txt", "w", stderr)) return 9;
    std::setvbuf(stderr, nullptr, _IONBF, 0);
    std::string lines;
    sdl::RecordingFile file("trivanta", "r.fifo");
    uint64_t now = 0;
    for (int i = 0; i < 3; ++i) {
      const std::string line = std::to_string(i) + " 0 mouse 0 1 1\n";
      lines += line;
      file.take(line);
      file.at_turn(now += kSecond);
    }
    const int reader = ::open("r.fifo", O_RDONLY | O_NONBLOCK);
    if (reader < 0) return 10;
    if (read_now(reader) != "") return 11;  // opened for the reader at the next turn only
    file.at_turn(now += kSecond);
    if (read_now(reader) != lines) return 12;
    // More than a pipe holds at once, read between turns.
    std::string more(300000, 'x');
    for (size_t i = 99; i < more.size(); i += 100) more[i] = '\n';
    lines += more;
    file.take(more);
    std::string got = read_now(reader);
    for (int turn = 0; turn < 20; ++turn) {
      file.at_turn(now += kSecond);
      got += read_now(reader);
    }
    if (got != more) return 13;
    file.take("end\n");
    if (!file.finish()) return 14;
    if (read_now(reader) != "end\n") return 15;
    ::close(reader);

    sdl::RecordingFile gone("trivanta", "gone.fifo");
    const int brief = ::open("gone.fifo", O_RDONLY | O_NONBLOCK);
    gone.take("a\n");
    gone.at_turn(kSecond);
    ::close(brief);  // the reader goes away
    gone.take("b\n");
    gone.at_turn(2 * kSecond);
    if (gone.finish()) return 16;

    sdl::RecordingFile unread("trivanta", "r.fifo");
    unread.take("c\n");
    unread.at_turn(kSecond);
    return unread.finish() ? 17 : 0;
  });
  EXPECT_EQ(code, 0) << "-1: it waited";
  EXPECT_EQ(slurp("said.txt"),
            "trivanta: nadie lee aún r.fifo: la grabación espera a quien la lea\n"
            "trivanta: nadie lee aún gone.fifo: la grabación espera a quien la lea\n"
            "trivanta: no se puede escribir gone.fifo: nadie lee ya del otro lado; la sesión sigue "
            "sin su grabación\n"
            "trivanta: nadie lee aún r.fifo: la grabación espera a quien la lea\n"
            "trivanta: no se puede escribir r.fifo: nadie la leyó\n");
}

}  // namespace
