// The window's remembered renderer answers: kept per display and driver in a file of the
// user's cache folder, read as outside input (a bad, oversized or odd file is ignored and
// made anew), and the folder found from the environment.
#include "hosts/sdl/renderer_answers.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <fstream>
#include <optional>
#include <string>

#include "scoped_env.h"
#include "test_machine.h"

namespace {

using sdl::RendererAnswers;

const std::string kHeader = "trivanta-renderer 1\n";

void write_file(const std::string& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary) << bytes;
}

TEST(RendererAnswers, AreRememberedPerDisplayAndDriver) {
  ScratchDir dir;
  const std::string path = dir.path() + "/cache/trivanta/renderer";  // no folder yet
  EXPECT_FALSE(RendererAnswers(path).find("DISPLAY=:0\ncard0 i915\n"));
  RendererAnswers(path).remember("DISPLAY=:0\ncard0 i915\n", true);
  RendererAnswers(path).remember("DISPLAY=:1\ncard0 i915\n", false);
  RendererAnswers answers(path);
  EXPECT_EQ(answers.find("DISPLAY=:0\ncard0 i915\n"), true);
  EXPECT_EQ(answers.find("DISPLAY=:1\ncard0 i915\n"), false);
  // Another driver on the same display is asked about again.
  EXPECT_FALSE(answers.find("DISPLAY=:0\ncard0 amdgpu\n"));
  // A new answer replaces the old one.
  answers.remember("DISPLAY=:0\ncard0 i915\n", false);
  EXPECT_EQ(RendererAnswers(path).find("DISPLAY=:0\ncard0 i915\n"), false);
  struct stat st = {};
  ASSERT_EQ(stat((dir.path() + "/cache/trivanta").c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0700u);
  EXPECT_EQ(dir.listing(), "cache");  // no temporary file left beside it either
}

// The file stays small: the newest answers only, the oldest forgotten.
TEST(RendererAnswers, KeepOnlyTheNewest) {
  ScratchDir dir;
  const std::string path = dir.path() + "/renderer";
  RendererAnswers answers(path);
  const size_t most = RendererAnswers::kMostAnswers;
  for (size_t i = 0; i < most + 4; ++i) answers.remember("display " + std::to_string(i), true);
  RendererAnswers again(path);
  for (size_t i = 0; i < most + 4; ++i)
    EXPECT_EQ(again.find("display " + std::to_string(i)).has_value(), i >= 4) << i;
  EXPECT_LE(slurp(path).size(), RendererAnswers::kMostBytes);
}

TEST(RendererAnswers, ABadFileIsIgnoredAndMadeAnew) {
  const std::string good_line = "0123456789abcdef y\n";
  std::string many = kHeader;
  for (size_t i = 0; i <= RendererAnswers::kMostAnswers; ++i) many += good_line;
  struct Case {
    const char* what;
    std::string bytes;
  };
  const Case cases[] = {
      {"empty", ""},
      {"another header", "trivanta-renderer 2\n" + good_line},
      {"no header", good_line},
      {"a line cut short", kHeader + "0123456789abcdef y"},
      {"not hexadecimal", kHeader + "0123456789abcdeg y\n"},
      {"capitals", kHeader + "0123456789ABCDEF y\n"},
      {"another answer", kHeader + "0123456789abcdef Y\n"},
      {"a longer line", kHeader + "0123456789abcdef yes\n"},
      {"too many answers", many},
      {"oversized", kHeader + std::string(RendererAnswers::kMostBytes, 'y')},
      {"binary", kHeader + std::string("\0\xff\n", 3)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ScratchDir dir;
    const std::string path = dir.path() + "/renderer";
    write_file(path, c.bytes);
    RendererAnswers answers(path);
    EXPECT_FALSE(answers.find("DISPLAY=:0"));
    answers.remember("DISPLAY=:0", true);
    const std::string remade = slurp(path);
    EXPECT_EQ(remade.size(), kHeader.size() + good_line.size());
    EXPECT_EQ(remade.compare(0, kHeader.size(), kHeader), 0);
    EXPECT_EQ(RendererAnswers(path).find("DISPLAY=:0"), true);
  }
}

// What is not a regular file of the user's is not read: a link (to a good file), a folder,
// and a pipe, which would block a reader for ever.
TEST(RendererAnswers, OnlyARegularFileIsRead) {
  ScratchDir dir;
  RendererAnswers(dir.path() + "/good").remember("DISPLAY=:0", true);
  ASSERT_EQ(RendererAnswers(dir.path() + "/good").find("DISPLAY=:0"), true);
  ASSERT_EQ(symlink((dir.path() + "/good").c_str(), (dir.path() + "/link").c_str()), 0);
  EXPECT_FALSE(RendererAnswers(dir.path() + "/link").find("DISPLAY=:0"));
  ASSERT_EQ(mkdir((dir.path() + "/folder").c_str(), 0700), 0);
  EXPECT_FALSE(RendererAnswers(dir.path() + "/folder").find("DISPLAY=:0"));
  const std::string pipe = dir.path() + "/pipe";
  ASSERT_EQ(mkfifo(pipe.c_str(), 0600), 0);
  EXPECT_EQ(run_in_child(10, [&] { return RendererAnswers(pipe).find("DISPLAY=:0") ? 1 : 0; }), 0);
}

TEST(RendererAnswers, LiveInTheUsersCacheFolder) {
  struct Case {
    std::optional<std::string> cache, home;  // XDG_CACHE_HOME and HOME, nullopt for unset
    const char* expected;
  };
  const Case cases[] = {
      {"/c", "/h", "/c/trivanta/renderer"},
      {std::nullopt, "/h", "/h/.cache/trivanta/renderer"},
      {"", "/h", "/h/.cache/trivanta/renderer"},
      {"relative", "/h", "/h/.cache/trivanta/renderer"},  // not an absolute folder
      {std::nullopt, std::nullopt, ""},
      {std::nullopt, "relative", ""},
  };
  for (const Case& c : cases) {
    ScopedEnv cache("XDG_CACHE_HOME", c.cache), home("HOME", c.home);
    EXPECT_EQ(sdl::renderer_answers_path(), c.expected);
  }
}

// The setup names the display and the OpenGL settings, so that another one asks again.
TEST(RendererAnswers, TheSetupNamesTheDisplayAndTheDriverSettings) {
  std::string first, second, software;
  {
    ScopedEnv display("DISPLAY", ":41"), gl("LIBGL_ALWAYS_SOFTWARE", std::nullopt);
    first = sdl::display_setup();
  }
  {
    ScopedEnv display("DISPLAY", ":42"), gl("LIBGL_ALWAYS_SOFTWARE", std::nullopt);
    second = sdl::display_setup();
  }
  {
    ScopedEnv display("DISPLAY", ":41"), gl("LIBGL_ALWAYS_SOFTWARE", "1");
    software = sdl::display_setup();
  }
  EXPECT_NE(first, second);
  EXPECT_NE(first, software);
}

}  // namespace
