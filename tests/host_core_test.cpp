// What every host shares: where the picture stands in an output of any size, how the
// pointer maps through it, and the picture kept up to date.
#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <utility>
#include <variant>
#include <vector>

#include "host/click_stretcher.h"
#include "host/event_line.h"
#include "host/frame_composer.h"
#include "host/key_strip.h"
#include "host/lesson/movie.h"
#include "host/screen_watch.h"
#include "host/sharp_scale.h"
#include "host/viewport.h"
#include "services/graphics.h"
#include "services/raton.h"
#include "test_machine.h"

namespace {

using host::Viewport;

TEST(Viewport, TheLargestFourByThreeAreaCentred) {
  struct Case {
    int output_w, output_h;
    Viewport want;
  };
  const Case cases[] = {
      {640, 480, {0, 0, 640, 480, 1}},
      {1366, 768, {171, 0, 1024, 768, 1}},    // a school laptop's full screen
      {1920, 1080, {240, 0, 1440, 1080, 2}},  // crisp 2x, then 1.125 linear
      {1280, 1024, {0, 32, 1280, 960, 2}},
      {500, 375, {0, 0, 500, 375, 1}},  // smaller: the whole picture, shrunk
      {801, 500, {68, 1, 664, 498, 1}},
      {2560, 1440, {320, 0, 1920, 1440, 3}},
      {3, 2, {0, 0, 0, 0, 1}},  // too small to show a 4:3 pixel block
  };
  for (const Case& c : cases) {
    Viewport v = host::fit_picture(c.output_w, c.output_h);
    EXPECT_EQ(v, c.want) << c.output_w << "x" << c.output_h << ": got " << v.x << "," << v.y << " "
                         << v.width << "x" << v.height << " factor " << v.whole_factor;
  }
}

TEST(Viewport, EveryPicturePixelMapsBackToItselfAndTheBorderToTheEdge) {
  for (auto [w, h] : {std::pair{1366, 768}, {500, 375}, {1920, 1080}, {640, 480}}) {
    Viewport v = host::fit_picture(w, h);
    for (int x = 0; x < 640; x += 7) {
      for (int y = 0; y < 480; y += 5) {
        double ox, oy;
        host::from_picture(v, x, y, ox, oy);
        host::PicturePoint p = host::to_picture(v, ox, oy);
        ASSERT_EQ(p.x, x) << w << "x" << h;
        ASSERT_EQ(p.y, y) << w << "x" << h;
      }
    }
    // The centre of the output's first and last pixels.
    EXPECT_EQ(host::to_picture(v, 0.5, 0.5).x, 0) << "left border";
    EXPECT_EQ(host::to_picture(v, w - 0.5, h - 0.5).x, 639) << "right border";
    EXPECT_EQ(host::to_picture(v, w - 0.5, h - 0.5).y, 479);
  }
  // At 1366 x 768 the picture starts at column 171 and 8 output pixels make 5 picture
  // pixels; the black border left of it maps to column 0.
  Viewport v = host::fit_picture(1366, 768);
  EXPECT_EQ(host::to_picture(v, 100.5, 0.5).x, 0);
  EXPECT_EQ(host::to_picture(v, 171 + 8 * 20 + 0.5, 0.5).x, 100);
  EXPECT_EQ(host::to_picture(v, 171 + 8 * 20 - 0.5, 0.5).x, 99);
  EXPECT_EQ(host::to_picture(v, 683.5, 384.5).y, 240);
}

// A click made while the program reads nothing (a walk, a pause) stays down until the
// program has read it a few times, however long ago the finger let go.
// The on-screen keys stand in a column beside the picture, inside the output, none over
// the picture or another key, large enough for a finger; the picture is the largest 4:3
// area left beside them.
TEST(OnScreenKeys, StandBesideThePictureAndAreFoundWhereTheyAre) {
  struct Case {
    int width, height;
    int picture_width;  // expected
  };
  const Case cases[] = {{1366, 768, 1024}, {1920, 1080, 1440}, {640, 480, 548}, {800, 300, 400}};
  for (const Case& c : cases) {
    const host::KeyLayout l = host::lay_out(c.width, c.height, true);
    const host::Viewport& p = l.picture;
    EXPECT_EQ(p.width, c.picture_width) << c.width << " x " << c.height;
    EXPECT_EQ(p.width * 3, p.height * 4);
    ASSERT_EQ(l.keys.size(), 4u);
    const host::Key order[] = {host::Key::esc, host::Key::left, host::Key::right, host::Key::enter};
    for (size_t i = 0; i < l.keys.size(); ++i) {
      const host::OnScreenKey& k = l.keys[i];
      EXPECT_EQ(k.key, order[i]);
      EXPECT_GE(k.size, 44) << c.width << " x " << c.height;
      EXPECT_GE(k.x, p.x + p.width) << "beside the picture, not over it";
      EXPECT_LE(k.x + k.size, c.width);
      EXPECT_GE(k.y, 0);
      EXPECT_LE(k.y + k.size, c.height);
      if (i > 0) {
        EXPECT_GE(k.y, l.keys[i - 1].y + l.keys[i - 1].size);
      }
      EXPECT_EQ(host::key_at(l, k.x + k.size / 2.0, k.y + k.size / 2.0), k.key);
    }
    EXPECT_EQ(host::key_at(l, p.x + p.width / 2.0, p.y + p.height / 2.0), std::nullopt);
  }
  // Without the strip the picture is as it always was.
  EXPECT_EQ(host::lay_out(1366, 768, false).picture, host::fit_picture(1366, 768));
  EXPECT_TRUE(host::lay_out(1366, 768, false).keys.empty());
  EXPECT_EQ(host::key_label(host::Key::enter, "es"), "Intro");
  EXPECT_EQ(host::key_label(host::Key::enter, "en"), "Enter");
  // The arrows are drawn as arrows pointing their way: each the mirror image of the other,
  // its point at its own end of the middle row.
  int lw, lh, rw, rh;
  const std::vector<uint32_t> left =
      host::label_pixels(host::key_label(host::Key::left, "es"), 1, lw, lh);
  const std::vector<uint32_t> right =
      host::label_pixels(host::key_label(host::Key::right, "es"), 1, rw, rh);
  ASSERT_EQ(lw, rw);
  ASSERT_EQ(lh, rh);
  for (int y = 0; y < lh; ++y)
    for (int x = 0; x < lw; ++x)
      ASSERT_EQ(left[y * lw + x], right[y * lw + lw - 1 - x]) << x << ", " << y;
  const int middle = lh / 2;
  EXPECT_NE(left[middle * lw + 0], 0u) << "the left arrow's point";
  EXPECT_EQ(left[middle * lw + lw - 1], 0u);
}

// What the program reads after each host input, for the host's input at the times given:
// each press is seen down and then up, in order, however quick, and a press it acted on
// and then waited over is not seen a second time.
TEST(ClickStretcher, EveryPressAndReleaseIsReadInOrderOnce) {
  struct Step {
    char what;    // 'p' press, 'r' release, 'R' a read, 'w' the program waits
    uint64_t ms;  // when
    int down;     // for a read, whether it shows the button down
  };
  struct Case {
    const char* name;
    std::vector<Step> steps;
  };
  const Case cases[] = {
      {"a zero-length click: two reads in a row see it, then 30 ms",
       {{'p', 0, 0}, {'r', 0, 0}, {'R', 1, 1}, {'R', 2, 1}, {'R', 3, 1}, {'R', 30, 0}}},
      {"a zero-length click read after a long walk: two reads",
       {{'p', 0, 0}, {'r', 0, 0}, {'R', 700, 1}, {'R', 701, 1}, {'R', 702, 0}}},
      {"read once, then the program waits: up at the next read",
       {{'p', 0, 0}, {'r', 0, 0}, {'R', 1, 1}, {'w', 1, 0}, {'R', 101, 0}}},
      {"a double click during a delay: down, up, down, up",
       {{'p', 0, 0},
        {'r', 0, 0},
        {'p', 10, 0},
        {'r', 10, 0},
        {'R', 100, 1},
        {'w', 100, 0},
        {'R', 200, 0},
        {'R', 201, 1},
        {'R', 202, 1},
        {'R', 240, 0}}},
      {"a long press is let go when the hand lets go",
       {{'p', 0, 0}, {'R', 1, 1}, {'R', 2, 1}, {'R', 150, 1}, {'r', 200, 0}, {'R', 201, 0}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    pc::MouseDriver mouse;
    host::ClickStretcher clicks;
    for (const Step& s : c.steps) {
      const uint64_t us = s.ms * 1000;
      switch (s.what) {
        case 'p':
          clicks.press(mouse, pc::MouseButton::left, us);
          break;
        case 'r':
          clicks.release(mouse, pc::MouseButton::left, us);
          break;
        case 'w':
          clicks.program_waited(mouse);
          break;
        case 'R':
          clicks.apply_due(mouse, us);
          clicks.before_read(mouse, us);
          EXPECT_EQ(mouse.status().buttons & 1, s.down) << "the read at " << s.ms << " ms";
          break;
      }
    }
  }
}

// A quick double click on a letter: the first press is read twice and the program waits
// 100 ms (the button drawn pressed), then reads every millisecond, as its wait for the
// release and then for the placing press do. The second press comes 30 ms after the first
// release, during that wait or (the program reading all along) not. Each read answers the
// button as it is, so a second press still held when the program reads again is the first
// one going on (no node placed by itself); a press no read could see (a quick one over
// within the wait) is still shown, after an up. `changes`: the moments the reads' answer
// changes, "D" down and "U" up; every read between two answers as the change before it.
TEST(ClickStretcher, AReadAnswersTheButtonAsItIsAndShowsEveryPressNoReadSaw) {
  using Input = std::vector<std::pair<char, uint64_t>>;  // 'p' press, 'r' release, at ms
  using Changes = std::vector<std::pair<uint64_t, char>>;
  // The reads' answers from 1 ms to 400 ms; with `program_waits`, none from the read at
  // 2 ms until 102 ms.
  auto changes_read = [](const Input& input, bool program_waits) {
    pc::MouseDriver mouse;
    host::ClickStretcher clicks;
    size_t next = 0;
    char answer = 'U';
    Changes changes;
    for (uint64_t ms = 0; ms <= 400; ++ms) {
      const uint64_t us = ms * 1000;
      for (; next < input.size() && input[next].second == ms; ++next) {
        if (input[next].first == 'p')
          clicks.press(mouse, pc::MouseButton::left, us);
        else
          clicks.release(mouse, pc::MouseButton::left, us);
      }
      clicks.apply_due(mouse, us);  // a host does so during a wait too
      if (ms == 0 || (program_waits && ms > 2 && ms < 102)) continue;
      clicks.before_read(mouse, us);
      const char now = mouse.status().buttons & 1 ? 'D' : 'U';
      if (now != answer) changes.emplace_back(ms, now);
      answer = now;
      if (program_waits && ms == 2) clicks.program_waited(mouse);
    }
    return changes;
  };
  struct Case {
    uint64_t second_ms;  // how long the second press is held
    bool program_waits;
    Changes changes;
  };
  const Case cases[] = {
      {0, true, {{1, 'D'}, {102, 'U'}, {103, 'D'}, {133, 'U'}}},
      {10, true, {{1, 'D'}, {102, 'U'}, {103, 'D'}, {133, 'U'}}},
      {40, true, {{1, 'D'}, {102, 'U'}, {103, 'D'}, {133, 'U'}}},  // let go at 100 ms
      {60, true, {{1, 'D'}, {132, 'U'}}},                          // held at the read
      {150, true, {{1, 'D'}, {210, 'U'}}},
      {0, false, {{1, 'D'}, {30, 'U'}, {60, 'D'}, {90, 'U'}}},
      {10, false, {{1, 'D'}, {30, 'U'}, {60, 'D'}, {90, 'U'}}},
      {40, false, {{1, 'D'}, {30, 'U'}, {60, 'D'}, {100, 'U'}}},
      {60, false, {{1, 'D'}, {30, 'U'}, {60, 'D'}, {120, 'U'}}},
      {150, false, {{1, 'D'}, {30, 'U'}, {60, 'D'}, {210, 'U'}}},
  };
  for (const Case& c : cases) {
    const char* when = c.program_waits ? "during the wait" : "read all along";
    SCOPED_TRACE(testing::Message() << "a second press of " << c.second_ms << " ms, " << when);
    const Input input{{'p', 0}, {'r', 30}, {'p', 60}, {'r', 60 + c.second_ms}};
    EXPECT_EQ(changes_read(input, c.program_waits), c.changes);
  }
  EXPECT_EQ(changes_read({{'p', 0}, {'r', 0}, {'p', 10}, {'r', 100}}, false),
            (Changes{{1, 'D'}, {100, 'U'}}))
      << "a tap and, 10 ms later, a press held: one press";
}

// A release held back for time is due at the shortest click's end; one held back for
// reads is due at a read, not at a time.
TEST(ClickStretcher, TellsWhenAHeldBackReleaseFallsDue) {
  pc::MouseDriver mouse;
  host::ClickStretcher clicks;
  clicks.press(mouse, pc::MouseButton::right, 900000);
  for (int i = 0; i < 5; ++i) mouse.status();
  clicks.release(mouse, pc::MouseButton::right, 900001);
  EXPECT_EQ(clicks.next_release_us(900001), 930000u);
  EXPECT_FALSE(clicks.apply_due(mouse, 929999));
  EXPECT_TRUE(clicks.apply_due(mouse, 930000));
  clicks.press(mouse, pc::MouseButton::left, 1000000);
  clicks.release(mouse, pc::MouseButton::left, 1000000);
  EXPECT_EQ(clicks.next_release_us(1000000), 1030000u);
  EXPECT_FALSE(clicks.apply_due(mouse, 1030000)) << "nothing read it yet";
  EXPECT_EQ(clicks.next_release_us(1030000), UINT64_MAX) << "it waits for reads now";
}

}  // namespace

// The picture a host keeps is always the one compose_frame makes, however little of it
// each update converted; a pointer moved over a still screen converts only its squares.
TEST(FrameComposer, UpdatesGiveTheWholeFrameAndTouchOnlyWhatChanged) {
  TestMachine m;
  m.open_graphics();
  host::FrameComposer composer;
  std::vector<uint32_t> whole;
  auto check = [&](const char* step) {
    host::FrameRect r = composer.update(m.machine);
    host::compose_frame(m.machine, whole);
    EXPECT_EQ(composer.frame(), whole) << step;
    return r;
  };
  EXPECT_EQ(check("first").width, 640);
  sacar_raton();
  m.machine.mouse.pointer_moved(300, 200);
  check("pointer shown");
  m.machine.mouse.pointer_moved(340, 230);
  host::FrameRect moved = check("pointer moved");
  EXPECT_EQ(moved.x, 300);
  EXPECT_EQ(moved.y, 200);
  EXPECT_EQ(moved.width, 56) << "the squares it left and entered";
  EXPECT_EQ(moved.height, 46);
  setfillstyle(SOLID_FILL, RED);
  bar(10, 20, 30, 25);
  host::FrameRect drawn = check("a bar drawn");
  EXPECT_LE(drawn.x, 10);
  EXPECT_GE(drawn.x + drawn.width, 31);
  EXPECT_LE(drawn.y, 20);
  EXPECT_GE(drawn.y + drawn.height, 26);
  EXPECT_LE(drawn.height, 230 + 16 - 20) << "not the whole screen";
  m.machine.out_port(pc::kPortDacWriteIndex, 4);  // red becomes white
  for (int c = 0; c < 3; ++c) m.machine.out_port(pc::kPortDacData, 63);
  EXPECT_EQ(check("colours changed").width, 640);
  m.machine.mouse.pointer_moved(-5, 470);  // partly off the screen
  check("pointer at the edge");
  borrar_raton();
  check("pointer hidden");
  m.machine.set_mode(pc::VideoMode::text);
  check("text mode");
  m.machine.set_mode(pc::VideoMode::graphics);
  check("graphics again");
}

// The screen at the program's reads: one line at the first read of the mouse or the
// keyboard after each change, numbered as the movie numbers the reads (port reads and
// delays count, but note nothing); no line for a screen drawn and put back between two
// reads. The colours count as the screen, and so does the text screen.
TEST(ScreenWatch, NotesEachNewScreenAtTheFirstInputReadAfterIt) {
  TestMachine m;
  m.open_graphics();
  host::MovieRecorder recorder;
  host::ScreenWatch watch(m.machine, &recorder);
  m.machine.set_tape(&watch);
  const size_t first = m.host.events().size();
  std::vector<uint32_t> hashes;  // the screen at each line that should come
  m.machine.mouse_status();      // 1: the first screen
  hashes.push_back(host::screen_hash(m.machine));
  m.machine.key_waiting();  // 2: the same
  m.machine.vga.set_pixel(5, 5, RED);
  m.machine.in_port(pc::kPortInputStatus);  // 3: no input read
  m.machine.delay_ms(10);                   // 4
  m.machine.key_waiting();                  // 5: the red pixel
  hashes.push_back(host::screen_hash(m.machine));
  m.machine.vga.set_pixel(6, 6, BLUE);
  m.machine.vga.set_pixel(6, 6, BLACK);
  m.machine.mouse_status();                       // 6: put back as it was
  m.machine.out_port(pc::kPortDacWriteIndex, 4);  // red becomes white
  for (int c = 0; c < 3; ++c) m.machine.out_port(pc::kPortDacData, 63);
  m.machine.mouse_status();  // 7: other colours
  hashes.push_back(host::screen_hash(m.machine));
  m.machine.set_mode(pc::VideoMode::text);
  m.machine.text.write("hola");
  m.machine.key_waiting();  // 8: the text screen
  hashes.push_back(host::screen_hash(m.machine));

  std::vector<host::events::Screen> want;
  for (auto [read, hash] : {std::pair{1, 0}, {5, 1}, {7, 2}, {8, 3}})
    want.push_back({static_cast<uint64_t>(read), hashes[static_cast<size_t>(hash)]});
  std::vector<host::events::Screen> seen;
  for (size_t i = first; i < m.host.events().size(); ++i)
    if (auto* s = std::get_if<host::events::Screen>(&m.host.events()[i].event)) seen.push_back(*s);
  EXPECT_EQ(seen, want);
  for (size_t i = 1; i < hashes.size(); ++i) EXPECT_NE(hashes[i], hashes[i - 1]) << i;
  EXPECT_EQ(recorder.reads(), 8u) << "the watch and the movie count the same reads";
  EXPECT_EQ(host::describe(host::events::Screen{8, 0xABC}), "screen 8 00000abc");
}

// The scaling rule as pixels, on a picture black on the left half and white on the right:
// at a whole factor every pixel is a copy; at 2.5 the whole factor 2 comes first, so the
// edge is smoothed over two output columns (plain linear filtering would take three); the
// letterbox is black.
TEST(SharpScale, CopiesByTheWholeFactorThenSmoothsTheRest) {
  std::vector<uint32_t> picture(640 * 480);
  for (int y = 0; y < 480; ++y)
    for (int x = 320; x < 640; ++x) picture[static_cast<size_t>(y * 640 + x)] = 0xFFFFFF;
  struct Case {
    int width, height;
    int edge_columns;  // output columns of a colour between black and white
    int first_column;  // of the picture, after the letterbox
  };
  for (const Case& c : {Case{1280, 960, 0, 0}, Case{1600, 1200, 2, 0}, Case{1366, 768, 2, 171}}) {
    const std::vector<uint32_t> out = host::scale_sharp(picture, c.width, c.height);
    ASSERT_EQ(out.size(), static_cast<size_t>(c.width * c.height));
    const host::Viewport v = host::fit_picture(c.width, c.height);
    EXPECT_EQ(v.x, c.first_column);
    int between = 0;
    const uint32_t* row = out.data() + static_cast<size_t>(v.y + v.height / 2) * c.width;
    for (int x = 0; x < c.width; ++x) {
      const bool inside = x >= v.x && x < v.x + v.width;
      if (!inside) {
        EXPECT_EQ(row[x], 0u) << c.width << ": letterbox at " << x;
      } else if (row[x] != 0 && row[x] != 0xFFFFFF) {
        ++between;
        EXPECT_NEAR(x, v.x + v.width / 2, 2) << c.width << ": the edge only";
      }
    }
    EXPECT_EQ(between, c.edge_columns) << c.width << "x" << c.height;
  }
}
