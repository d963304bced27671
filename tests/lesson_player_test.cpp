// The lesson player's parts a host shares: what a lesson holds for the controls (its end,
// the child's inputs), the controls' wishes (steps, the end, the speeds), the playback that
// holds the program back to the wished moment, and the bar's layout.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "host/lesson_controls.h"
#include "host/lesson_playback.h"
#include "host/player_bar.h"
#include "test_machine.h"

namespace {

// A lesson's outline: two presses (the first held over two reads), a key, the end at 9 s.
constexpr const char* kLesson =
    "trivanta-movie 1\n"
    "1000 5 mouse 1 10 10\n"
    "1100 3 mouse 1 20 20\n"
    "1500 2 mouse 0 20 20\n"
    "4000 9 getch 13\n"
    "6000 4 mouse 2 30 30\n"
    "9000 7 end\n";

TEST(LessonOutline, EndAndTheChildsPressesAndKeys) {
  const host::LessonOutline o = host::outline_of(host::parse_movie(kLesson));
  EXPECT_EQ(o.end_ms, 9000u);
  EXPECT_EQ(o.inputs_ms, (std::vector<uint64_t>{1000, 4000, 6000}));
}

TEST(LessonControls, StepsPauseJustAfterEachInputOfTheChild) {
  host::LessonControls c(host::outline_of(host::parse_movie(kLesson)));
  struct Case {
    double from, want;
    const char* what;
  };
  const Case cases[] = {
      {0, 1500, "the first press and what it did"},
      {1500, 4500, "from there, the key"},
      {3999, 4500, "just before the key"},
      {4600, 6500, "after a step's time, the next input"},
      {6500, 9000, "after the last input, the end"},
      {9000, 9000, "at the end it stays"},
  };
  for (const Case& k : cases) {
    c.seek(k.from, 0);
    c.step(0);
    EXPECT_EQ(c.control().moment_ms, k.want) << k.what;
    EXPECT_FALSE(c.control().playing) << k.what;
  }
}

TEST(LessonControls, PlaysOnTheHostsClockAndPausesAtTheEnd) {
  host::LessonControls c(host::outline_of(host::parse_movie(kLesson)));
  c.toggle_play(100);
  EXPECT_TRUE(c.control().playing);
  c.set_speed(2, 1100);  // one second at 1x, then twice as fast
  EXPECT_DOUBLE_EQ(c.moment(2100), 3000);
  c.faster(2100, 1);
  EXPECT_EQ(c.control().speed, 4);
  c.faster(2100, 1);
  EXPECT_EQ(c.control().speed, 4) << "4x is the fastest";
  EXPECT_DOUBLE_EQ(c.moment(5000), 9000) << "never past the end";
  c.follow(5000);
  EXPECT_FALSE(c.control().playing) << "paused at the end";
  c.toggle_play(6000);
  EXPECT_TRUE(c.control().playing);
  EXPECT_EQ(c.control().moment_ms, 0) << "play at the end plays again from the start";
  c.seek(-50, 6000);
  EXPECT_EQ(c.control().moment_ms, 0);
  c.seek(12000, 6000);
  EXPECT_EQ(c.control().moment_ms, 9000);
  EXPECT_FALSE(c.control().playing) << "a seek to the end stops there";
}

// A host whose clock moves only in its turns; it counts the frames shown.
class FakeHost : public host::LessonPlayback::Hooks {
 public:
  double wall_ms() const override { return wall; }
  void show_frame(pc::Machine&) override { ++frames; }
  void turn(pc::Machine&, int ms) override {
    wall += ms;
    ++turns;
    if (on_turn) on_turn();
  }
  void held(const std::string& error) override { held_error = error; }

  double wall = 0;
  int frames = 0, turns = 0;
  std::string held_error = "(not told)";
  std::function<void()> on_turn;
};

TEST(LessonPlayback, HoldsTheProgramBackToTheMomentWished) {
  TestMachine m;
  FakeHost h;
  host::PlayControl wish;
  wish.playing = true;
  wish.speed = 2;
  host::LessonPlayback playback(host::parse_movie(kLesson), wish, h);
  ASSERT_TRUE(playback.run_to(m.machine, 100000));  // 100 ms of the lesson: 50 ms at 2x
  EXPECT_GE(h.wall, 50);
  EXPECT_LT(h.wall, 50 + 17) << "a display frame's wait at most";
  EXPECT_GT(h.frames, 0) << "the picture is shown while the program waits";
  EXPECT_EQ(playback.now_us(), 100000u);

  // A seek ahead: the program runs to the moment without a frame.
  wish.playing = false;
  wish.moment_ms = 800;
  const int frames = h.frames;
  ASSERT_TRUE(playback.run_to(m.machine, 700000));
  EXPECT_EQ(h.frames, frames);

  // Paused there, the program waits until the person takes over.
  h.on_turn = [&] {
    if (h.turns > 20) wish.take_over = true;
  };
  EXPECT_FALSE(playback.run_to(m.machine, 900000)) << "taken over";
  EXPECT_EQ(playback.now_us(), 700000u) << "the moment shown is where the program goes on";
}

TEST(LessonPlayback, SoundOnlyWhenPlayingAtTwiceTheSpeedOrSlower) {
  TestMachine m;
  FakeHost h;
  host::PlayControl wish;
  host::LessonPlayback playback(host::parse_movie(kLesson), wish, h);
  EXPECT_FALSE(playback.heard(440, 0)) << "paused: quiet, and quiet is no change";
  wish.playing = true;
  wish.speed = 2;
  wish.set_ms = 1000;
  std::optional<host::LessonPlayback::Heard> tone = playback.heard(440, 500000);
  ASSERT_TRUE(tone);
  EXPECT_EQ(tone->freq_hz, 440);
  EXPECT_DOUBLE_EQ(tone->at_ms, 1250) << "500 ms of the lesson, 250 ms of the host at 2x";
  EXPECT_FALSE(playback.heard(440, 510000)) << "the same tone again is no change";
  wish.speed = 4;
  tone = playback.heard(440, 520000);
  ASSERT_TRUE(tone);
  EXPECT_EQ(tone->freq_hz, 0) << "quiet above 2x";
}

TEST(PlayerBar, ControlsAFingerCanHitInAWindowAndOnAScreen) {
  for (auto [w, h] : {std::pair{640, 536}, {1024, 768}, {1366, 768}, {1920, 1080}}) {
    SCOPED_TRACE(std::to_string(w) + " x " + std::to_string(h));
    const host::PlayerBar bar = host::lay_out_player_bar(w, h);
    EXPECT_EQ(bar.y + bar.height, h);
    ASSERT_EQ(bar.controls.size(), 9u);
    int right = 0;
    for (const host::PlayerControl& c : bar.controls) {
      EXPECT_GE(c.height, 44) << "as large as a finger";
      EXPECT_GE(c.x, right) << "no control over another";
      EXPECT_GE(c.y, bar.y);
      EXPECT_LE(c.y + c.height, h);
      right = c.x + c.width;
      EXPECT_EQ(host::player_control_at(bar, c.x + c.width / 2, c.y + c.height / 2)->action,
                c.action);
    }
    EXPECT_LE(right, w);
    EXPECT_FALSE(host::player_control_at(bar, w / 2, bar.y - 1)) << "the picture is not the bar";
    const host::PlayerControl& t = *bar.find(host::PlayerAction::timeline);
    EXPECT_GE(t.width, 2 * t.height);
    EXPECT_EQ(host::timeline_moment(t, t.x, 9000), 0) << "its left end is the start";
    EXPECT_EQ(host::timeline_moment(t, t.x + t.width - 1, 9000), 9000) << "its right the end";
    EXPECT_NEAR(host::timeline_moment(t, host::timeline_x(t, 3000, 9000), 9000), 3000,
                9000.0 / t.width);
  }
}

}  // namespace
