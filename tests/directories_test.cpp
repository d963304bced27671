// Where a run reads its pictures and writes its screen pieces: the current directory when
// it holds the pictures, else the installed ones beside the program, or --data's; the
// pieces go only into the pictures' own current directory or into a private one.
#include "host/directories.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "scoped_env.h"
#include "test_machine.h"

namespace {

namespace fs = std::filesystem;

const std::vector<std::string> kNames = {"nodo.icc", "colores.fcc"};

void fill(const fs::path& dir, size_t how_many) {
  fs::create_directories(dir);
  for (size_t i = 0; i < how_many; ++i) std::ofstream(dir / kNames[i]) << "x";
}

TEST(Directories, PicturesComeFromTheFirstPlaceThatHoldsThemAndPiecesNeverGoElsewhere) {
  struct Case {
    const char* what;
    size_t here, installed;  // how many of the data files each holds
    const char* option;      // --data: "" none, "here" the current directory, "other"
    const char* data;        // expected: "" current, "installed", "other"
    size_t missing;
    bool pieces_here;
  };
  const Case cases[] = {
      {"a run directory", 2, 2, "", "", 0, true},
      {"an unrelated directory, installed", 0, 2, "", "installed", 0, false},
      {"a few pictures here, installed", 1, 2, "", "installed", 0, false},
      {"a few pictures here, nothing installed", 1, 0, "", "", 1, true},
      {"no pictures anywhere", 0, 0, "", "", 2, false},
      {"--data elsewhere", 2, 2, "other", "other", 0, false},
      {"--data naming the current directory", 2, 0, "here", "here", 0, true},
      {"--data naming an empty directory", 2, 2, "empty", "empty", 2, false},
      {"nothing here, a partial installation", 0, 1, "", "", 2, false},
      {"a few pictures here, a partial installation", 1, 1, "", "", 1, true},
  };
  for (const Case& c : cases) {
    ScratchDir scratch;
    const fs::path root = scratch.path();
    fill(root / "prefix/bin", 0);
    fill(root / "prefix/share/trivanta", c.installed);
    fill(root / "other", 2);
    fill(root / "empty", 0);
    fill(root / "runtime", 0);
    fs::permissions(root / "runtime", fs::perms::owner_all, fs::perm_options::replace);
    fill(root / "here", c.here);
    fs::current_path(root / "here");
    ScopedEnv runtime("XDG_RUNTIME_DIR", (root / "runtime").string());

    std::string option = c.option[0] ? (root / c.option).string() : "";
    host::RunDirectories dirs =
        host::prepare_directories(kNames, option, (root / "prefix/bin").string());
    std::string expected = std::string(c.data) == "installed"
                               ? (root / "prefix/share/trivanta").string()
                           : c.data[0] ? (root / c.data).string()
                                       : "";
    EXPECT_EQ(dirs.disk.data_dir, expected) << c.what;
    EXPECT_EQ(dirs.missing.size(), c.missing) << c.what;
    EXPECT_TRUE(dirs.disk.can_write) << c.what;
    if (c.pieces_here) {
      EXPECT_EQ(dirs.private_dir, nullptr) << c.what;
      EXPECT_EQ(dirs.disk.work_dir, "") << c.what;
    } else {
      ASSERT_NE(dirs.private_dir, nullptr) << c.what;
      EXPECT_EQ(fs::path(dirs.disk.work_dir).parent_path(), root / "runtime") << c.what;
    }
    fs::current_path(root);
  }
}

// A picture that is there but cannot be read is not missing: the run keeps to the place
// that holds it (and says it cannot read it when it does), rather than calling it absent
// and looking elsewhere.
TEST(Directories, APictureThatCannotBeReadIsThereNotMissing) {
  ScratchDir scratch;
  const fs::path root = scratch.path();
  fill(root / "prefix/share/trivanta", 2);
  fill(root / "prefix/bin", 0);
  fill(root / "here", 2);
  fs::permissions(root / "here" / kNames[0], fs::perms::none, fs::perm_options::replace);
  fs::current_path(root / "here");
  host::RunDirectories dirs = host::prepare_directories(kNames, "", (root / "prefix/bin").string());
  EXPECT_EQ(dirs.disk.data_dir, "");
  EXPECT_TRUE(dirs.missing.empty());
  EXPECT_EQ(dirs.private_dir, nullptr);
  fs::current_path(root);
}

// A directory the user alone may enter, as a runtime directory must be.
void make_private(const fs::path& dir) {
  fs::create_directories(dir);
  fs::permissions(dir, fs::perms::owner_all, fs::perm_options::replace);
}

// Another user's id, for directories made theirs (only root can give a file away).
constexpr uid_t kStranger = 4242;

TEST(Directories, APrivateDirectoryIsTheRunsOwnAndGoesWithWhatItHolds) {
  ScratchDir scratch;
  const fs::path root = scratch.path();
  make_private(root / "runtime");
  make_private(root / "tmp");
  make_private(root / "theirs");
  const bool can_give_away = ::chown((root / "theirs").c_str(), kStranger, kStranger) == 0;
  fs::create_directories(root / "open");  // 0755: others may look in
  fs::permissions(root / "open", fs::perms::owner_all | fs::perms::group_read |
                                     fs::perms::group_exec | fs::perms::others_read |
                                     fs::perms::others_exec);
  fs::create_directory_symlink(root / "runtime", root / "link");
  std::ofstream(root / "outside") << "kept";
  struct Case {
    const char* what;
    std::optional<std::string> runtime, tmpdir;
    fs::path under;
  };
  const std::string tmp = (root / "tmp").string();
  const Case cases[] = {
      {"the user's runtime directory", (root / "runtime").string(), tmp, root / "runtime"},
      {"the same with a trailing slash", (root / "runtime/").string(), tmp, root / "runtime"},
      {"no runtime directory", std::nullopt, tmp, root / "tmp"},
      {"a relative runtime directory", "relative/dir", tmp, root / "tmp"},
      {"a runtime directory others may enter", (root / "open").string(), tmp, root / "tmp"},
      {"a link to the user's runtime directory", (root / "link").string(), tmp, root / "tmp"},
      {"a link, with a trailing slash", (root / "link/").string(), tmp, root / "tmp"},
      {"another user's runtime directory", (root / "theirs").string(), tmp, root / "tmp"},
      {"a missing runtime directory, no TMPDIR", (root / "missing").string(), std::nullopt, "/tmp"},
      {"no runtime directory, a relative TMPDIR", std::nullopt, "tmp", "/tmp"},
      {"no runtime directory, TMPDIR a file", std::nullopt, (root / "outside").string(), "/tmp"},
  };
  for (const Case& c : cases) {
    if (c.runtime == (root / "theirs").string() && !can_give_away) continue;
    ScopedEnv runtime("XDG_RUNTIME_DIR", c.runtime);
    ScopedEnv tmpdir("TMPDIR", c.tmpdir);
    std::string made;
    {
      host::PrivateDirectory dir;
      made = dir.path();
      ASSERT_FALSE(made.empty()) << c.what << ": " << dir.error();
      EXPECT_EQ(fs::path(made).parent_path(), c.under) << c.what;
      struct stat st = {};
      ASSERT_EQ(::stat(made.c_str(), &st), 0);
      EXPECT_EQ(st.st_mode & 0777, 0700u);
      std::ofstream(fs::path(made) / "ventana.tmp") << "left";
      fs::create_symlink(root / "outside", fs::path(made) / "link");
    }
    EXPECT_FALSE(fs::exists(made)) << c.what;
    EXPECT_TRUE(fs::exists(root / "outside"));  // a link inside is removed, not followed
  }
  // Where no directory can be made, the run is told so and writes nothing.
  fs::permissions(root / "tmp", fs::perms::owner_read | fs::perms::owner_exec);
  ScopedEnv runtime("XDG_RUNTIME_DIR", std::nullopt);
  ScopedEnv tmpdir("TMPDIR", tmp);
  if (::access(tmp.c_str(), W_OK) != 0) {  // root may write anywhere
    fs::current_path(root / "runtime");
    host::RunDirectories dirs = host::prepare_directories(kNames, "", "");
    EXPECT_FALSE(dirs.disk.can_write);
    EXPECT_NE(dirs.private_dir->error().find(tmp), std::string::npos);
    fs::current_path(root);
  }
  fs::permissions(root / "tmp", fs::perms::owner_all);
}

// A run's directory that its run left behind (killed with kill -9) goes with the next run;
// one whose run still holds its lock stays, and so does all that is not a dead run's of
// this user.
TEST(Directories, ARunRemovesTheDirectoriesDeadRunsLeftAndNoOther) {
  ScratchDir scratch;
  const fs::path runtime = scratch.path() + "/runtime";
  make_private(runtime);
  ScopedEnv variable("XDG_RUNTIME_DIR", runtime.string());

  // A run in a child process: it makes its directory, puts a piece in it, says where, and
  // then waits until it is killed.
  int to_parent[2];
  ASSERT_EQ(pipe(to_parent), 0);
  // Whatever way the test ends, its runs end with it.
  struct Runs {
    std::vector<pid_t> pids;
    ~Runs() {
      for (pid_t pid : pids) {
        kill(pid, SIGKILL);
        waitpid(pid, nullptr, 0);
      }
    }
  } runs;
  auto run = [&] {
    pid_t pid = fork();
    if (pid == 0) {
      host::PrivateDirectory dir;
      std::ofstream(fs::path(dir.path()) / "ventana.tmp") << "held";
      std::string line = dir.path() + "\n";
      if (write(to_parent[1], line.data(), line.size()) < 0) _exit(1);
      for (;;) pause();
    }
    runs.pids.push_back(pid);
    std::string line;
    for (char c; read(to_parent[0], &c, 1) == 1 && c != '\n';) line += c;
    return std::make_pair(pid, fs::path(line));
  };
  auto [live_pid, live] = run();
  auto [dead_pid, dead] = run();
  ASSERT_TRUE(fs::exists(live / "ventana.tmp"));
  ASSERT_TRUE(fs::exists(dead / "ventana.tmp"));
  kill(dead_pid, SIGKILL);
  waitpid(dead_pid, nullptr, 0);
  runs.pids.pop_back();

  // What else the parent holds, and whether a run must leave it.
  struct Kept {
    const char* name;
    bool kept;
  };
  const auto make = [&](const char* name, bool lock_file, bool recent,
                        const char* file = "ventana.tmp") {
    make_private(runtime / name);
    if (lock_file) std::ofstream(runtime / name / "lock");
    if (file[0]) std::ofstream(runtime / name / file) << "left";
    if (!recent)
      fs::last_write_time(runtime / name, fs::file_time_type::clock::now() - std::chrono::hours(1));
  };
  make("trivanta-Unlok1", true, false);               // its run gone: the lock file nobody holds
  make("trivanta-Nolck1", false, false, "");          // a run killed before it locked, long ago
  make("trivanta-Nolck3", false, false, "lock.new");  // killed while it locked
  make("trivanta-Nolck2", false, true, "");           // a run about to lock it, just now
  // The user's own folders of such names, long untouched: no run's, whatever they hold.
  make("trivanta-photos", false, false, "cat.png");
  make("trivanta-Photos1", true, false);
  make("trivanta-my-car", true, false);
  make("trivanta-", true, false);
  make("trivanta-Other1", true, false);  // another user's
  make("trivanta-a", true, false);       // not a name a run makes
  make("other-Unlok2", true, false);     // nor this
  make_private(scratch.path() + "/elsewhere");
  std::ofstream(scratch.path() + "/elsewhere/lock");
  fs::create_directory_symlink(scratch.path() + "/elsewhere", runtime / "trivanta-Link01");
  const bool can_give_away =
      ::chown((runtime / "trivanta-Other1").c_str(), kStranger, kStranger) == 0;
  const Kept expected[] = {
      {"trivanta-Unlok1", false}, {"trivanta-Nolck1", false}, {"trivanta-Nolck2", true},
      {"trivanta-Nolck3", false}, {"trivanta-photos", true},  {"trivanta-Photos1", true},
      {"trivanta-my-car", true},  {"trivanta-", true},        {"trivanta-Other1", can_give_away},
      {"trivanta-a", true},       {"other-Unlok2", true},     {"trivanta-Link01", true},
  };

  {
    host::PrivateDirectory next;
    ASSERT_FALSE(next.path().empty()) << next.error();
    EXPECT_TRUE(fs::exists(live / "ventana.tmp")) << "a live run's directory was removed";
    EXPECT_FALSE(fs::exists(dead)) << "a dead run's directory was left";
    for (const Kept& k : expected) EXPECT_EQ(fs::exists(runtime / k.name), k.kept) << k.name;
    EXPECT_TRUE(fs::exists(scratch.path() + "/elsewhere/lock")) << "a link was followed";
  }
  kill(live_pid, SIGKILL);
  waitpid(live_pid, nullptr, 0);
  runs.pids.clear();
  close(to_parent[0]);
  close(to_parent[1]);
  host::PrivateDirectory after;
  EXPECT_FALSE(fs::exists(live)) << "the run killed last is dead now";
}

}  // namespace
