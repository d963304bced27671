// The harness's outputs and stops: a stop signal ends a run promptly whatever it is doing
// (a long stretch of virtual time, a long lesson, an output FIFO nobody reads yet), and
// the session's recording, GIF and WAV take their names only when whole, so that neither
// a stop nor a kill leaves a broken file under a name asked for.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <future>
#include <string>
#include <thread>
#include <vector>

#include "host/stop_signals.h"
#include "hosts/headless/headless_host.h"
#include "hosts/headless/open_output.h"
#include "pc/machine.h"
#include "processes.h"
#include "test_machine.h"

namespace {

namespace fs = std::filesystem;

// A shipped lesson whose end comes only after `reads` more idle reads at `end_ms`: a
// lesson within every bound a lesson has, that plays for many seconds.
std::string long_lesson(uint64_t end_ms, uint64_t reads) {
  std::string movie = slurp(std::string(LESSONS_DIR) + "/sencilla-es.movie");
  // The last line, "MS SKIP end", gives way to a later one.
  const size_t last = movie.rfind('\n', movie.size() - 2) + 1;
  EXPECT_TRUE(movie.substr(last).ends_with(" end\n")) << "the lesson's end line";
  movie.resize(last);
  return movie + std::to_string(end_ms) + " " + std::to_string(reads) + " end\n";
}

// A log whose last line (the program's exit, after the last moment an output is looked
// at) cannot be written fails the run all the same, with exit code 4: the run is made
// again with room in its files for all of the log but that line.
TEST(HarnessOutputs, ALogWhoseLastLineCannotBeWrittenFailsTheRun) {
  ScratchDir dir;
  std::ofstream("short.txt") << "wait 100\n";
  auto run = [](rlim_t room) {
    const pid_t pid = fork();
    if (pid == 0) {
      const int err = ::open("stderr.txt", O_WRONLY | O_CREAT | O_TRUNC, 0644);
      if (err < 0 || ::dup2(err, 2) < 0) _exit(127);
      if (room) {
        const rlimit limit{room, room};
        if (::setrlimit(RLIMIT_FSIZE, &limit) != 0) _exit(127);
        ::signal(SIGXFSZ, SIG_IGN);  // a write past the room fails instead
      }
      ::execl(HEADLESS_EXE, HEADLESS_EXE, "--data", RUN_DIR, "--script", "short.txt", "--log",
              "run.log", "--grace", "0", static_cast<char*>(nullptr));
      _exit(127);
    }
    return wait_exit(pid);
  };
  ASSERT_EQ(run(0), 3) << slurp("stderr.txt");
  const std::string whole = slurp("run.log");
  ASSERT_TRUE(whole.ends_with(" exit 3\n")) << whole;
  const size_t last = whole.rfind('\n', whole.size() - 2) + 1;
  EXPECT_EQ(run(last), 4);
  EXPECT_EQ(slurp("run.log"), whole.substr(0, last));
  EXPECT_NE(slurp("stderr.txt").find("run.log"), std::string::npos) << "said so";
}

// A jump of virtual time over days, sampled for a GIF ten times a second, stops at the
// sample after a stop signal rather than after all of them (10^10 here).
TEST(HarnessStops, ALongStretchOfVirtualTimeStopsAtTheNextSample) {
  const int code = run_in_child(60, [] {
    host::catch_stop_signals();
    headless::HeadlessHost host;
    pc::Machine machine(host);
    int samples = 0;
    host.set_sampler(100000, [&](pc::Machine&, uint64_t) {
      if (++samples == 1) raise(SIGTERM);
      if (samples > 100) throw host::Stop{99};  // it went on sampling after the stop
    });
    try {
      host.advance_to(machine, 1000000000000000);
    } catch (const host::Stop& stop) {
      return stop.exit_code;
    }
    return 0;
  });
  EXPECT_EQ(code, 128 + SIGTERM);
}

// A stop signal during a long lesson played with --gif and --record, and during a long
// script: 128 + N at once, the log whole to its exit line, and neither the GIF nor the
// recording (nor any part of them) left.
TEST(HarnessStops, AStopDuringALongRunLeavesOnlyCompleteFiles) {
  struct Case {
    const char* what;
    int number;
  };
  for (const Case& c :
       {Case{"a lesson of many idle reads", SIGTERM}, Case{"a lesson of many idle reads", SIGINT},
        Case{"a script of long waits", SIGTERM}}) {
    const std::string what = std::string(c.what) + ", " + strsignal(c.number);
    ScratchDir dir;
    if (what.starts_with("a lesson")) {
      std::ofstream("run.txt") << long_lesson(43000000, 400000000);
    } else {
      std::ofstream script("run.txt");
      script << "wait 11000\n";
      for (int day = 0; day < 30; ++day) script << "wait 86400000\n";
    }
    const pid_t pid = start({HEADLESS_EXE, "--data", RUN_DIR, "--script", "run.txt", "--log", "log",
                             "--gif", "run.gif", "--record", "run.movie"});
    ASSERT_TRUE(wait_for_event("log", "mode graphics", 60)) << what;
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    kill(pid, c.number);
    EXPECT_EQ(wait_exit_within(pid, 20), 128 + c.number) << what;
    EXPECT_EQ(dir.listing(), "log run.txt stderr.txt stdout.txt") << what;
    EXPECT_TRUE(slurp("log").ends_with(" exit " + std::to_string(128 + c.number) + "\n")) << what;
    EXPECT_EQ(slurp("stderr.txt"), "") << what;
  }
}

// What reads an output FIFO: its bytes, once its writer closes it.
std::future<std::string> read_fifo(const std::string& name) {
  return std::async(std::launch::async, [name] { return slurp(name); });
}

// Every output may be a FIFO. Before anything reads it the harness waits, and a stop
// signal then ends it with 128 + N, saying nothing; with a reader, the whole output goes
// through it and the run ends as it would with a file.
TEST(HarnessOutputs, AnOutputFifoWaitsForItsReaderAndNeverHoldsUpAStop) {
  struct Case {
    const char* what;
    std::vector<std::string> args;  // "fifo" is the FIFO
    const char* script;             // "" for a lesson with a dump into the FIFO midway
    int exit_code;                  // with a reader
    std::string begins;             // what the reader gets
    size_t size;                    // and its size, when it is known
  };
  const Case cases[] = {
      {"--log", {"--log", "fifo"}, "wait 100\n", 3, "0 mode graphics\n", 0},
      {"--record", {"--record", "fifo"}, "wait 100\n", 3, "trivanta-movie 1\n", 0},
      {"--gif", {"--gif", "fifo"}, "wait 100\n", 3, "GIF89a", 0},
      {"--wav", {"--wav", "fifo"}, "wait 100\n", 3, "RIFF", 0},
      {"a script's shot", {}, "wait 100\nshot fifo\n", 3, "\x89PNG", 0},
      {"a lesson's dump", {}, "", 3, "", 640 * 480},
  };
  for (const Case& c : cases) {
    for (const bool reader : {false, true}) {
      const std::string what = std::string(c.what) + (reader ? ", read" : ", not read");
      ScratchDir dir;
      ASSERT_EQ(mkfifo("fifo", 0600), 0);
      if (*c.script) {
        std::ofstream("run.txt") << c.script;
      } else {
        std::string lesson = slurp(std::string(LESSONS_DIR) + "/sencilla-es.movie");
        const size_t line = lesson.find("\n600 ");  // a dump midway through the intro
        ASSERT_NE(line, std::string::npos);
        std::ofstream("run.txt") << lesson.insert(line, "\ndump fifo");
      }
      std::vector<std::string> argv{HEADLESS_EXE, "--data",  RUN_DIR, "--script",
                                    "run.txt",    "--grace", "0"};
      argv.insert(argv.end(), c.args.begin(), c.args.end());
      const pid_t pid = start(argv);
      if (reader) {
        std::future<std::string> got = read_fifo("fifo");
        EXPECT_EQ(wait_exit_within(pid, 60), c.exit_code) << what << ": " << slurp("stderr.txt");
        const std::string bytes = got.get();
        EXPECT_TRUE(bytes.starts_with(c.begins)) << what;
        if (c.size) {
          EXPECT_EQ(bytes.size(), c.size) << what;
        }
      } else {
        ASSERT_TRUE(wait_until_caught_and_asleep(pid)) << what;
        kill(pid, SIGTERM);
        EXPECT_EQ(wait_exit_within(pid, 20), 128 + SIGTERM) << what;
        // Unblocks the reader's open should the harness have opened it after all.
        const int unblock = ::open("fifo", O_RDONLY | O_NONBLOCK);
        if (unblock >= 0) ::close(unblock);
      }
      EXPECT_EQ(slurp("stderr.txt"), "") << what;
      EXPECT_TRUE(partial_files().empty()) << what;
    }
  }
}

// A stop signal that comes just before the harness would wait for a FIFO's reader (held
// back here until then) still ends the wait: the open itself never blocks.
TEST(HarnessOutputs, AStopJustBeforeTheWaitForAReaderStillEndsIt) {
  ScratchDir dir;
  ASSERT_EQ(mkfifo("fifo", 0600), 0);
  const int code = run_in_child(20, [] {
    host::catch_stop_signals();
    sigset_t term;
    sigemptyset(&term);
    sigaddset(&term, SIGTERM);
    sigprocmask(SIG_BLOCK, &term, nullptr);
    raise(SIGTERM);
    const int fd = headless::open_output("fifo", 0);
    return fd < 0 && errno == EINTR && host::stop_signal() == SIGTERM ? 0 : 1;
  });
  EXPECT_EQ(code, 0) << "-1: it waited for ever";
}

// Killed outright midway, the harness leaves under each name asked for what was there
// before, or nothing: never a part of the GIF, the WAV or the recording. A run that ends
// gives each its name, whole, and leaves no temporary file.
TEST(HarnessOutputs, AKilledRunLeavesNoBrokenFileUnderTheNamesAskedFor) {
  ScratchDir dir;
  std::ofstream("run.txt") << "wait 11000\nwait 86400000\nwait 86400000\n";
  std::ofstream("old.gif") << "old gif";
  std::ofstream("old.wav") << "old wav";
  const std::vector<std::string> outputs{"--gif",    "old.gif",   "--wav", "old.wav",
                                         "--record", "new.movie", "--log", "log"};
  std::vector<std::string> argv{HEADLESS_EXE, "--data", RUN_DIR, "--script", "run.txt"};
  argv.insert(argv.end(), outputs.begin(), outputs.end());
  const pid_t pid = start(argv);
  ASSERT_TRUE(wait_for_event("log", "mode graphics", 60));
  std::this_thread::sleep_for(std::chrono::milliseconds(300));  // the GIF has begun
  ASSERT_EQ(partial_files().size(), 3u) << dir.listing();
  kill(pid, SIGKILL);
  EXPECT_EQ(wait_exit(pid), 1000 + SIGKILL);
  EXPECT_EQ(slurp("old.gif"), "old gif");
  EXPECT_EQ(slurp("old.wav"), "old wav");
  EXPECT_FALSE(fs::exists("new.movie"));
  for (const std::string& partial : partial_files()) fs::remove(partial);

  std::ofstream("run.txt") << "wait 3000\n";
  EXPECT_EQ(wait_exit(start(argv)), 3) << slurp("stderr.txt");
  EXPECT_TRUE(slurp("old.gif").starts_with("GIF89a"));
  EXPECT_TRUE(slurp("old.wav").starts_with("RIFF"));
  EXPECT_TRUE(slurp("new.movie").starts_with("trivanta-movie 1\n"));
  EXPECT_TRUE(partial_files().empty()) << dir.listing();
}

}  // namespace
