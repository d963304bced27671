// Half an hour of virtual time of random play over every list kind, with a fixed seed: the
// lists' rules after every step, the screen under every box that closes, the list area of
// every list emptied, no piece file and no node left after the stop.
#include "monkey.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "test_machine.h"

TEST(Monkey, HalfAnHourOfRandomPlayBreaksNothing) {
  ScratchDir dir;
  for (const auto& e : std::filesystem::directory_iterator(RUN_DIR)) {
    std::string ext = e.path().extension();
    if (ext == ".icc" || ext == ".fcc") std::filesystem::copy_file(e.path(), e.path().filename());
  }
  MonkeyReport r = run_monkey(20261222, 30);
  EXPECT_EQ(r.failure, "");
  EXPECT_EQ(r.pieces_left, 0);
  EXPECT_EQ(r.nodes_leaked, 0);
  EXPECT_GT(r.actions, 4000);
  const std::vector<std::pair<int, int>> planned = kinds_and_linkings();
  const std::set<std::pair<int, int>> all(planned.begin(), planned.end());
  EXPECT_EQ(r.kinds, all) << "every list kind and linking of the table was played";
  EXPECT_GT(r.boxes_checked, 100) << "boxes closed with the screen under them compared";
  EXPECT_GT(r.emptied_checked, 10) << "emptied lists looked at";
  RecordProperty("boxes_checked", r.boxes_checked);
  RecordProperty("emptied_checked", r.emptied_checked);
  RecordProperty("sessions", r.sessions);
}
