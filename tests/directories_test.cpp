// Where a run reads its pictures and writes its screen pieces: the current directory when
// it holds the pictures, else the installed ones beside the program, or --data's; the
// pieces go only into the pictures' own current directory or into a private one.
#include "gfx/host/directories.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>

#include "test_machine.h"

namespace {

namespace fs = std::filesystem;

const std::vector<std::string> kNames = {"nodo.icc", "colores.fcc"};

void fill(const fs::path& dir, size_t how_many) {
  fs::create_directories(dir);
  for (size_t i = 0; i < how_many; ++i) std::ofstream(dir / kNames[i]) << "x";
}

// Sets an environment variable for one scope (unset when `value` is nullopt).
class ScopedEnv {
 public:
  ScopedEnv(const char* name, std::optional<std::string> value) : name_(name) {
    if (const char* old = std::getenv(name)) old_ = old;
    if (value)
      setenv(name, value->c_str(), 1);
    else
      unsetenv(name);
  }
  ~ScopedEnv() {
    if (old_)
      setenv(name_, old_->c_str(), 1);
    else
      unsetenv(name_);
  }

 private:
  const char* name_;
  std::optional<std::string> old_;
};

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
  };
  for (const Case& c : cases) {
    ScratchDir scratch;
    const fs::path root = scratch.path();
    fill(root / "prefix/bin", 0);
    fill(root / "prefix/share/trivanta", c.installed);
    fill(root / "other", 2);
    fill(root / "empty", 0);
    fill(root / "runtime", 0);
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

TEST(Directories, APrivateDirectoryIsTheRunsOwnAndGoesWithWhatItHolds) {
  ScratchDir scratch;
  const fs::path root = scratch.path();
  fs::create_directories(root / "runtime");
  fs::create_directories(root / "tmp");
  std::ofstream(root / "outside") << "kept";
  struct Case {
    std::optional<std::string> runtime, tmpdir;
    fs::path under;
  };
  const Case cases[] = {
      {(root / "runtime").string(), (root / "tmp").string(), root / "runtime"},
      {std::nullopt, (root / "tmp").string(), root / "tmp"},
      {"relative/dir", (root / "tmp").string(), root / "tmp"},
      {(root / "missing").string(), std::nullopt, "/tmp"},
  };
  for (const Case& c : cases) {
    ScopedEnv runtime("XDG_RUNTIME_DIR", c.runtime);
    ScopedEnv tmpdir("TMPDIR", c.tmpdir);
    std::string made;
    {
      host::PrivateDirectory dir;
      made = dir.path();
      ASSERT_FALSE(made.empty()) << dir.error();
      EXPECT_EQ(fs::path(made).parent_path(), c.under);
      struct stat st {};
      ASSERT_EQ(::stat(made.c_str(), &st), 0);
      EXPECT_EQ(st.st_mode & 0777, 0700u);
      std::ofstream(fs::path(made) / "ventana.tmp") << "left";
      fs::create_symlink(root / "outside", fs::path(made) / "link");
    }
    EXPECT_FALSE(fs::exists(made));
    EXPECT_TRUE(fs::exists(root / "outside"));  // a link inside is removed, not followed
  }
  // Where no directory can be made, the run is told so and writes nothing.
  fs::permissions(root / "runtime", fs::perms::owner_read | fs::perms::owner_exec);
  ScopedEnv runtime("XDG_RUNTIME_DIR", (root / "runtime").string());
  if (::access((root / "runtime").c_str(), W_OK) != 0) {  // root may write anywhere
    fs::current_path(root / "tmp");
    host::RunDirectories dirs = host::prepare_directories(kNames, "", "");
    EXPECT_FALSE(dirs.disk.can_write);
    EXPECT_NE(dirs.private_dir->error().find("runtime"), std::string::npos);
    fs::current_path(root);
  }
  fs::permissions(root / "runtime", fs::perms::owner_all);
}

}  // namespace
