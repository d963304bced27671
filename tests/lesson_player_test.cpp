// The lesson player's parts a host shares: what a lesson holds for the controls (its end,
// the child's inputs), the controls' wishes (steps, the end, the speeds), the playback that
// holds the program back to the wished moment, and the bar's layout.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <functional>
#include <limits>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "host/lesson/controls.h"
#include "host/lesson/playback.h"
#include "host/player_bar.h"
#include "lesson_test_host.h"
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

// A mouse row counts as an input when it brings a new press. The row at 1100 still reads button 1,
// already down since 1000, and the one at 1500 reads 0, a release, so neither gets a step of its
// own.
TEST(LessonOutline, EndAndTheChildsPressesAndKeys) {
  const host::LessonOutline o = host::outline_of(host::parse_movie(kLesson));
  EXPECT_EQ(o.end_ms, 9000u);
  EXPECT_EQ(o.inputs_ms, (std::vector<uint64_t>{1000, 4000, 6000}));
}

// A step looks for the first input later than the current moment and lands 500 ms past it, so the
// program has time to show its answer: from 1500 the next input is 4000, which gives 4500. With no
// input left, the target is the end.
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
    // Seeking first makes each row independent of where the previous one stopped. The host clock
    // is passed as 0 throughout, so no moment here comes from time running on.
    c.seek(k.from, 0);
    c.step(0);
    EXPECT_EQ(c.control().moment_ms, k.want) << k.what;
    EXPECT_FALSE(c.control().playing) << k.what;
  }
}

// A step back lands 1 ms before the input, not on it. That millisecond matters in both directions:
// from 3999 the key at 4000 is no longer earlier, so the next step back finds the press at 1000
// and gives 999, while a step forward would still meet the key.
TEST(LessonControls, StepsBackToJustBeforeEachEarlierInput) {
  host::LessonControls c(host::outline_of(host::parse_movie(kLesson)));
  struct Case {
    double from, want;
    const char* what;
  };
  const Case cases[] = {
      {8000, 5999, "from after the last input, before it"},
      {5999, 3999, "from just before an input, on to the one before it"},
      {4500, 3999, "from what the key did, before the key"},
      {3999, 999, "before the key, before the first press"},
      {999, 0, "before the first input, the start"},
      {0, 0, "at the start it stays"},
  };
  for (const Case& k : cases) {
    c.seek(k.from, 0);
    // Each row leaves the controls paused, so this toggle sets them playing again. Without it the
    // check for a pause below would pass even if step_back never paused anything.
    c.toggle_play(0);
    c.step_back(0);
    EXPECT_EQ(c.control().moment_ms, k.want) << k.what;
    EXPECT_FALSE(c.control().playing) << k.what;
  }
}

TEST(LessonControls, PlaysOnTheHostsClockAndPausesAtTheEnd) {
  host::LessonControls c(host::outline_of(host::parse_movie(kLesson)));
  c.toggle_play(100);
  EXPECT_TRUE(c.control().playing);
  c.set_speed(2, 1100);  // one second at 1x, then twice as fast
  // The moment is carried over at a change of speed: 1000 ms at 1x up to the host's 1100, then
  // 1000 ms at 2x up to 2100, so 1000 + 2000 = 3000.
  EXPECT_DOUBLE_EQ(c.moment(2100), 3000);
  c.faster(2100, 1);
  EXPECT_EQ(c.control().speed, 4);
  c.faster(2100, 1);
  EXPECT_EQ(c.control().speed, 4) << "4x is the fastest";
  // From 3000 at 4x, the 2900 ms of host time since 2100 would give 14600, which is held to the
  // lesson's 9000.
  EXPECT_DOUBLE_EQ(c.moment(5000), 9000) << "never past the end";
  // Reaching the end pauses once follow is called with the host's time; the host has to keep
  // calling it for the controls' state to catch up with the clock.
  c.follow(5000);
  EXPECT_FALSE(c.control().playing) << "paused at the end";
  c.toggle_play(6000);
  EXPECT_TRUE(c.control().playing);
  EXPECT_EQ(c.control().moment_ms, 0) << "play at the end plays again from the start";
  // A finite moment outside the lesson is brought to the nearer edge, unlike an infinite one or a
  // NaN, which is ignored.
  c.seek(-50, 6000);
  EXPECT_EQ(c.control().moment_ms, 0);
  c.seek(12000, 6000);
  EXPECT_EQ(c.control().moment_ms, 9000);
  EXPECT_FALSE(c.control().playing) << "a seek to the end stops there";
}

// Inputs with the same time are merged into one entry. The step from 0 therefore goes to 2000 +
// 500 and leaves the whole group behind it.
TEST(LessonControls, InputsAtOneMomentAreOneStep) {
  // An extended key is two codes at one moment; a press with it is the same step too.
  host::LessonControls c(
      host::outline_of(host::parse_movie("trivanta-movie 1\n"
                                         "2000 4 getch 0\n"
                                         "2000 1 getch 75\n"
                                         "2000 1 mouse 1 5 5\n"
                                         "5000 3 end\n")));
  EXPECT_EQ(c.outline().inputs_ms, (std::vector<uint64_t>{2000}));
  c.step(0);
  EXPECT_EQ(c.control().moment_ms, 2500) << "what the key did, not the moment before it";
}

TEST(LessonControls, WhatIsNoSpeedOrNoMomentChangesNothing) {
  host::LessonControls c(host::outline_of(host::parse_movie(kLesson)));
  // A moment of 3000 and a speed of 2 differ from the starting values, so a wrong value that reset
  // either of them would show up as well as one that was stored.
  c.seek(3000, 0);
  c.set_speed(2, 0);
  const double inf = std::numeric_limits<double>::infinity();
  for (double wrong : {0.0, -1.0, 3.0, inf, std::nan("")}) {
    c.set_speed(wrong, 0);
    EXPECT_EQ(c.speed(), 2) << wrong;
  }
  for (double wrong : {std::nan(""), inf, -inf}) {
    c.seek(wrong, 0);
    EXPECT_EQ(c.control().moment_ms, 3000) << wrong;
  }
}

// Times are cut to whole seconds, not rounded: 14999 ms reads 0:14. The moment is held between 0
// and the end, with NaN read as 0, and is padded on the left to the width of the end's text, so
// the text keeps one length while the lesson plays.
TEST(LessonControls, TheClockShowsTheMomentWithinTheLessonAndItsEnd) {
  struct Case {
    double moment_ms, end_ms;
    const char* want;
  };
  const Case cases[] = {
      {14999, 205000, "0:14 / 3:25"},
      {999, 57400, "0:00 / 0:57"},
      {0, 0, "0:00 / 0:00"},
      {-5, 60000, "0:00 / 1:00"},
      {std::nan(""), 3599999, " 0:00 / 59:59"},
      {0, 600000, " 0:00 / 10:00"},
      {599999, 600000, " 9:59 / 10:00"},
      {9e9, 57400, "0:57 / 0:57"},
      {3723000, 7200000, "1:02:03 / 2:00:00"},
      {7200000, 7200000, "2:00:00 / 2:00:00"},
  };
  for (const Case& k : cases) EXPECT_EQ(host::lesson_clock_text(k.moment_ms, k.end_ms), k.want);
}

TEST(LessonPlayback, HoldsTheProgramBackToTheMomentWished) {
  TestMachine m;
  LessonTestHost h;
  host::PlayControl wish;
  wish.playing = true;
  wish.speed = 2;
  // The playback follows this same wish object, so the changes made to it further down take effect
  // without another call.
  host::LessonPlayback playback(host::parse_movie(kLesson), wish, h);
  ASSERT_TRUE(playback.run_to(m.machine, 100000));  // 100 ms of the lesson: 50 ms at 2x
  EXPECT_GE(h.wall, 50);
  EXPECT_LT(h.wall, 50 + 17) << "a display frame's wait at most";
  EXPECT_GT(h.frames, 0) << "the picture is shown while the program waits";
  EXPECT_EQ(playback.now_us(), 100000u);

  // A seek ahead: the program runs to the moment without a frame.
  wish.playing = false;
  // The wished moment, 800 ms, is past the 700 ms the program is about to ask for, so there is
  // nothing to wait for even though the lesson is paused.
  wish.moment_ms = 800;
  const int frames = h.frames;
  ASSERT_TRUE(playback.run_to(m.machine, 700000));
  EXPECT_EQ(h.frames, frames);

  // Paused there, the program waits until the person takes over.
  h.on_turn = [&] {
    // The next run_to asks for 900 ms, beyond the paused 800, and the wish would never reach it.
    // Only this change, made during one of the host's turns, lets the call return, and then with
    // false.
    if (h.turns > 20) wish.take_over = true;
  };
  EXPECT_FALSE(playback.run_to(m.machine, 900000)) << "taken over";
  EXPECT_EQ(playback.now_us(), 700000u) << "the moment shown is where the program goes on";
}

// The playback remembers the last tone it reported and returns a value only when what should sound
// differs from it. A change of speed can therefore produce a report although the program's tone is
// the same 440 Hz.
TEST(LessonPlayback, SoundOnlyWhenPlayingAtTwiceTheSpeedOrSlower) {
  TestMachine m;
  LessonTestHost h;
  host::PlayControl wish;
  host::LessonPlayback playback(host::parse_movie(kLesson), wish, h);
  EXPECT_FALSE(playback.heard(440, 0)) << "paused: quiet, and quiet is no change";
  wish.playing = true;
  wish.speed = 2;
  // This is the host time at which the wished moment, still 0, was set. A tone's host time is
  // counted from it: 1000 + 500 / 2 = 1250.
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

// At every size from the window's smallest to a large screen: two rows, nothing over
// anything, each control found where it is, a finger's size from a 640-pixel window up,
// the timeline at least half the bar's width, the time and a control's name in the bar.
TEST(PlayerBar, ControlsAFingerCanHitAndATimelineHalfTheBarLong) {
  // Two lengths are tried because the time's text grows with hours: "10:00 / 10:00" has 13
  // characters and "2:00:00 / 2:00:00" has 17, which takes room from the controls.
  const uint64_t ten_minutes = 600000, two_hours = 7200000;
  for (auto [w, h] : {std::pair{320, 240 + 108},
                      {500, 375 + 108},
                      {640, 480 + 108},
                      {1024, 768},
                      {1366, 768},
                      {1920, 1080},
                      {3840, 2160}}) {
    for (uint64_t end_ms : {ten_minutes, two_hours}) {
      SCOPED_TRACE(std::to_string(w) + " x " + std::to_string(h) + ", " + std::to_string(end_ms) +
                   " ms");
      const host::PlayerBar bar = host::lay_out_player_bar(w, h, end_ms);
      EXPECT_EQ(bar.y + bar.height, h);
      ASSERT_EQ(bar.controls.size(), 10u);
      std::vector<host::BarBox> boxes(bar.controls.begin(), bar.controls.end());
      // The time is no control, but it joins the list so that it is held to the same bounds and
      // overlap checks.
      boxes.push_back(bar.time);
      for (size_t i = 0; i < boxes.size(); ++i) {
        const host::BarBox& b = boxes[i];
        EXPECT_GE(b.x, 0);
        EXPECT_LE(b.x + b.width, w);
        EXPECT_GE(b.y, bar.y);
        EXPECT_LE(b.y + b.height, h);
        for (size_t j = 0; j < i; ++j) {
          const host::BarBox& o = boxes[j];
          // Two boxes are apart when one ends before the other begins on at least one axis. Edges
          // that touch are allowed, since x + width is the first pixel outside a box.
          EXPECT_TRUE(b.x + b.width <= o.x || o.x + o.width <= b.x || b.y + b.height <= o.y ||
                      o.y + o.height <= b.y)
              << "box " << i << " over box " << j;
        }
      }
      for (const host::PlayerControl& c : bar.controls) {
        if (w >= 640) {
          EXPECT_GE(c.height, 48) << "as large as a finger";
        }
        EXPECT_EQ(host::player_control_at(bar, c.x + c.width / 2, c.y + c.height / 2)->action,
                  c.action);
        // A control's name differs in length between the languages, and its box must fit for both,
        // measured at the bar's own text scale.
        for (const char* language : {"es", "en"}) {
          int tw = 0, th = 0;
          host::text_pixels(host::player_tip_text(c.action, language), bar.text_scale, tw, th);
          const host::BarBox tip = host::player_tip_box(bar, c.action, tw, th);
          EXPECT_GE(tip.x, 0);
          EXPECT_LE(tip.x + tip.width, w) << "the name of " << static_cast<int>(c.action);
          EXPECT_GE(tip.y, bar.y) << "in the bar";
          EXPECT_LE(tip.y + tip.height, h);
          EXPECT_TRUE(tip.y + tip.height <= c.y || c.y + c.height <= tip.y) << "beside its control";
          if (w >= 640) {
            EXPECT_TRUE(tip.x + tip.width <= bar.time.x || tip.y >= bar.time.y + bar.time.height)
                << "clear of the time";
          }
        }
      }
      EXPECT_FALSE(host::player_control_at(bar, w / 2, bar.y - 1)) << "the picture is not the bar";
      const host::PlayerControl& t = *bar.find(host::PlayerAction::timeline);
      EXPECT_GE(2 * t.width, w) << "at least half of the bar";
      // Room is reserved for the text at the end of the lesson, its longest, at 8 pixels a
      // character times the scale; 17 characters need 136 pixels at scale 1.
      EXPECT_GE(bar.time.width, static_cast<int>(host::lesson_clock_text(end_ms, end_ms).size()) *
                                    8 * bar.text_scale);
      EXPECT_EQ(host::timeline_moment(t, t.x, 9000), 0) << "its left end is the start";
      // The last pixel inside the timeline is x + width - 1, and it has to give the exact end, or
      // the end could not be reached by pointing.
      EXPECT_EQ(host::timeline_moment(t, t.x + t.width - 1, 9000), 9000) << "its right the end";
      // Going from a moment to a pixel and back may lose up to one pixel's worth of time. On a
      // timeline 160 pixels wide, that is 9000 / 160, about 56 ms.
      EXPECT_NEAR(host::timeline_moment(t, host::timeline_x(t, 3000, 9000), 9000), 3000,
                  9000.0 / t.width);
    }
  }
  // A window grown under a picture by the bar's height has a bar of just that height.
  for (int picture : {240, 375, 480, 720, 960})
    EXPECT_EQ(host::player_bar_height(picture + host::player_bar_height_under(picture)),
              host::player_bar_height_under(picture))
        << picture;
}

}  // namespace
