// "A lesson or live" (host::LessonSession), as the window and the page use it: the lesson
// played to the moment wished, taken over with the machine's clock going on from the
// lesson's moment on the host's, a seek back asking for a fresh program, and a lesson whose
// program ended held on its last picture.
#include <gtest/gtest.h>

#include <functional>

#include "host/lesson/session.h"
#include "lesson_test_host.h"
#include "test_machine.h"

namespace {

constexpr const char* kLesson =
    "trivanta-movie 1\n"
    "1000 5 mouse 1 10 10\n"
    "1500 2 mouse 0 10 10\n"
    "4000 9 getch 13\n"
    "9000 7 end\n";

// A session with the lesson open and playing in a fresh run, paused at `moment_ms`.
struct Played {
  explicit Played(double moment_ms, double live_origin_ms = 0) : session(host, live_origin_ms) {
    host.wall = 5000;  // the host's clock well past the lesson's moments
    session.open(host::outline_of(host::parse_movie(kLesson)));
    session.controls().seek(moment_ms, host.wall);
    session.play(host::parse_movie(kLesson), recorder);
  }
  TestMachine m;
  LessonTestHost host;
  host::MovieRecorder recorder;
  host::LessonSession session;
};

TEST(LessonSession, TakenOverTheMachinesClockGoesOnFromTheLessonsMomentLive) {
  Played p(600, 100);
  EXPECT_TRUE(p.recorder.plays()) << "the recorder passes the lesson's answers";
  EXPECT_EQ(p.session.delay(p.m.machine, 600), 0) << "the lesson took the whole delay";
  EXPECT_EQ(p.session.now_us(), 600000u) << "the lesson's clock";

  // Paused at 600 ms, a delay to 1100 ms waits until the person takes over.
  p.host.on_turn = [&] {
    if (p.host.turns == 3) p.session.controls().take_over();
  };
  EXPECT_EQ(p.session.delay(p.m.machine, 500), 500) << "the rest of the delay is live";
  EXPECT_FALSE(p.session.playing_lesson());
  EXPECT_FALSE(p.session.lesson_open()) << "the lesson left the player";
  EXPECT_FALSE(p.recorder.plays()) << "the recorder takes the machine's own answers";
  EXPECT_DOUBLE_EQ(p.session.moment_shown_ms(), 600);
  EXPECT_EQ(p.session.now_us(), 600000u) << "live, the clock goes on from the lesson's moment";
  p.host.wall += 250;
  EXPECT_EQ(p.session.now_us(), 850000u) << "on the host's clock";
  EXPECT_DOUBLE_EQ(p.session.wall_us_at(850000), p.host.wall * 1000);
}

TEST(LessonSession, LiveFromTheStartTheClockCountsFromTheHostsOrigin) {
  LessonTestHost h;
  h.wall = 1234;
  host::LessonSession session(h, 1000);
  EXPECT_FALSE(session.playing_lesson());
  EXPECT_EQ(session.now_us(), 234000u);
  h.wall = 999;
  EXPECT_EQ(session.now_us(), 0u) << "never before the start";
}

TEST(LessonSession, AMomentBehindTheOneShownWantsAFreshProgram) {
  Played p(2000);
  ASSERT_EQ(p.session.delay(p.m.machine, 1200), 0);
  struct Case {
    double moment_ms;
    bool fresh;
    const char* what;
  };
  const Case cases[] = {
      {1200, false, "the moment shown"},
      {3000, false, "ahead: the same program runs on"},
      {1199, true, "behind it"},
      {3000, true, "once sought back, the fresh program is still wanted"},
  };
  for (const Case& k : cases) {
    p.session.controls().seek(k.moment_ms, p.host.wall);
    EXPECT_EQ(p.session.sought_back(), k.fresh) << k.what;
    EXPECT_EQ(p.session.wants_fresh_program(), k.fresh) << k.what;
  }
  p.session.play(host::parse_movie(kLesson), p.recorder);
  EXPECT_FALSE(p.session.wants_fresh_program()) << "a fresh run plays it";
}

TEST(LessonSession, ALessonThatLeftItsPathWantsAFreshProgramAtAnyMoment) {
  Played p(9000);
  pc::Answer key{pc::Read::key};
  p.recorder.pass(key);  // the movie's first read is the mouse's
  p.session.controls().seek(9000, p.host.wall);
  EXPECT_TRUE(p.session.sought_back()) << "even at a moment ahead";
}

TEST(LessonSession, ALessonWhoseProgramEndedStaysOnItsPictureUntilTakenOver) {
  Played p(9000);
  p.host.on_turn = [&] {
    if (p.host.turns == 5) p.session.controls().take_over();
  };
  p.session.hold_ended(p.m.machine);
  EXPECT_EQ(p.host.turns, 5) << "the host had its turns until the take-over";
  EXPECT_GE(p.host.frames, 5) << "the last picture shown at each";

  Played back(9000);
  ASSERT_EQ(back.session.delay(back.m.machine, 1000), 0);
  back.session.controls().seek(0, back.host.wall);
  const int turns = back.host.turns;
  ASSERT_TRUE(back.session.sought_back());
  back.session.hold_ended(back.m.machine);
  EXPECT_EQ(back.host.turns, turns) << "sought back: the fresh program plays at once";
}

}  // namespace
