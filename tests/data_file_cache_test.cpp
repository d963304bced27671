// The cache of picture files: what is kept, when a file is looked at again, and that a
// change, a replacement or a removal is never missed from the next frame on.
#include "services/data_file_cache.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "test_machine.h"

namespace {

namespace fs = std::filesystem;

void write_file(const std::string& name, const std::string& bytes) {
  std::ofstream(name, std::ios::binary) << bytes;
}

std::string text(const std::vector<unsigned char>* bytes) {
  return bytes ? std::string(bytes->begin(), bytes->end()) : "(missing)";
}

// Files whose times are trusted at once, so that only their identity decides.
constexpr int kTrustAtOnce = -1000000;

TEST(DataFileCache, ASettledFileIsReadOnceAndLookedAtOncePerFrame) {
  ScratchDir dir;
  write_file("a.icc", "first");
  DataFileCache cache(100, kTrustAtOnce);
  EXPECT_EQ(text(cache.bytes("a.icc", 1)), "first");
  EXPECT_EQ(text(cache.bytes("a.icc", 2)), "first");
  EXPECT_EQ(cache.reads(), 1u) << "unchanged: the kept bytes";

  fs::remove("a.icc");
  EXPECT_EQ(text(cache.bytes("a.icc", 2)), "first") << "the same frame is not looked at again";
  EXPECT_EQ(text(cache.bytes("a.icc", 3)), "(missing)");
}

TEST(DataFileCache, AChangeOrAReplacementIsSeenAtTheNextLook) {
  ScratchDir dir;
  DataFileCache cache(100, kTrustAtOnce);
  uint64_t frame = 1;
  write_file("a.icc", "first");
  EXPECT_EQ(text(cache.bytes("a.icc", frame++)), "first");

  write_file("a.icc", "other");  // the same size, rewritten in place
  EXPECT_EQ(text(cache.bytes("a.icc", frame++)), "other");

  write_file("b.icc", "third!");
  fs::rename("b.icc", "a.icc");
  EXPECT_EQ(text(cache.bytes("a.icc", frame++)), "third!");

  // Rewritten with its old modification time put back: the change time still differs.
  struct stat before;
  ASSERT_EQ(stat("a.icc", &before), 0);
  write_file("a.icc", "fourth");
  const timespec times[2] = {before.st_atim, before.st_mtim};
  ASSERT_EQ(utimensat(AT_FDCWD, "a.icc", times, 0), 0);
  EXPECT_EQ(text(cache.bytes("a.icc", frame++)), "fourth");
  EXPECT_EQ(cache.reads(), 4u);
}

TEST(DataFileCache, AFileJustWrittenIsReadAgainAtEveryLookUntilItHasSettled) {
  ScratchDir dir;
  write_file("a.icc", "first");
  DataFileCache cache(100);  // the file's times are now: a change within the tick could hide
  cache.bytes("a.icc", 1);
  cache.bytes("a.icc", 2);
  cache.bytes("a.icc", 2);
  EXPECT_EQ(cache.reads(), 2u);
}

TEST(DataFileCache, KeepsAtMostItsLimitAndNothingButRegularFiles) {
  ScratchDir dir;
  write_file("long.icc", std::string(300, 'x'));
  fs::create_directory("dir.icc");
  DataFileCache cache(100, kTrustAtOnce);
  ASSERT_NE(cache.bytes("long.icc", 1), nullptr);
  EXPECT_EQ(cache.bytes("long.icc", 1)->size(), 100u);
  EXPECT_EQ(cache.bytes("dir.icc", 1), nullptr);
  EXPECT_EQ(cache.bytes("none.icc", 1), nullptr);
}

}  // namespace
