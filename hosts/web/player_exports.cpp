// The player's rules for the page, as functions of plain numbers: a lesson's outline (its
// end and the child's inputs, for the timeline and the steps) and what each control does
// to the moment wished (host::LessonControls), so that the page keeps no rules of its own.
// The page reads the lesson's bytes with web_outline_read (written where its _malloc gave
// room), then calls the controls with its clock (performance.now()) and hands the wish
// (web_player_moment, web_player_speed, web_player_playing) to the program that plays the
// lesson (web_play_control).
#include <emscripten.h>

#include <cstddef>
#include <optional>
#include <stdexcept>
#include <string>

#include "host/lesson/controls.h"
#include "host/lesson/lesson_file.h"
#include "host/lesson/movie.h"
#include "host/lesson/playback.h"

namespace {

std::optional<host::LessonControls>& controls() {
  static std::optional<host::LessonControls> c;
  return c;
}

// A control's effect on the controls of the lesson read, none before one is.
template <typename F>
void with_controls(F f) {
  if (controls()) f(*controls());
}

}  // namespace

extern "C" {

// The lesson in the `length` bytes at `bytes` read: 1 when it is a lesson, whose outline
// the controls follow from now on (paused at its start, at 1x); 0 when it is none, and the
// controls stay as they were.
EMSCRIPTEN_KEEPALIVE int web_outline_read(const char* bytes, size_t length) {
  if (!bytes) return 0;
  // Checked as every host checks a lesson, throwing nothing: the page cannot catch.
  const host::LessonCheck lesson = host::check_lesson(std::string_view(bytes, length));
  if (!lesson.movie) return 0;
  controls().emplace(host::outline_of(*lesson.movie));
  return 1;
}

// The lesson's end, in ms (0 before a lesson is read).
EMSCRIPTEN_KEEPALIVE double web_outline_end_ms() { return controls() ? controls()->end_ms() : 0; }
// How many inputs of the child the lesson has (each a step), and the moment of input `i` in
// ms, in order (-1 for an `i` outside them).
EMSCRIPTEN_KEEPALIVE int web_outline_inputs() {
  return controls() ? static_cast<int>(controls()->outline().inputs_ms.size()) : 0;
}
EMSCRIPTEN_KEEPALIVE double web_outline_input_ms(int i) {
  if (i < 0 || i >= web_outline_inputs()) return -1;
  return static_cast<double>(controls()->outline().inputs_ms[static_cast<size_t>(i)]);
}

// The controls, each at the page's time `now_ms`: play or pause (play at the end starts
// again), pause, a step on or back (paused), a seek, back to the start, a speed (one of
// web_player_speed_at's; another changes nothing), one speed up (by 1) or down (by -1), and
// the end followed (playing there pauses: the page calls it as the lesson plays).
EMSCRIPTEN_KEEPALIVE void web_player_toggle_play(double now_ms) {
  with_controls([&](host::LessonControls& c) { c.toggle_play(now_ms); });
}
EMSCRIPTEN_KEEPALIVE void web_player_pause(double now_ms) {
  with_controls([&](host::LessonControls& c) { c.pause(now_ms); });
}
EMSCRIPTEN_KEEPALIVE void web_player_step(double now_ms) {
  with_controls([&](host::LessonControls& c) { c.step(now_ms); });
}
EMSCRIPTEN_KEEPALIVE void web_player_step_back(double now_ms) {
  with_controls([&](host::LessonControls& c) { c.step_back(now_ms); });
}
EMSCRIPTEN_KEEPALIVE void web_player_seek(double moment_ms, double now_ms) {
  with_controls([&](host::LessonControls& c) { c.seek(moment_ms, now_ms); });
}
EMSCRIPTEN_KEEPALIVE void web_player_to_start(double now_ms) {
  with_controls([&](host::LessonControls& c) { c.to_start(now_ms); });
}
EMSCRIPTEN_KEEPALIVE void web_player_set_speed(double speed, double now_ms) {
  with_controls([&](host::LessonControls& c) { c.set_speed(speed, now_ms); });
}
EMSCRIPTEN_KEEPALIVE void web_player_faster(int by, double now_ms) {
  with_controls([&](host::LessonControls& c) { c.faster(now_ms, by); });
}
EMSCRIPTEN_KEEPALIVE void web_player_follow(double now_ms) {
  with_controls([&](host::LessonControls& c) { c.follow(now_ms); });
}

// The wish: the lesson's moment at the page's time `now_ms` (never past the end), whether
// it plays, and at what speed.
EMSCRIPTEN_KEEPALIVE double web_player_moment(double now_ms) {
  return controls() ? controls()->moment(now_ms) : 0;
}
EMSCRIPTEN_KEEPALIVE int web_player_playing() { return controls() && controls()->playing(); }
EMSCRIPTEN_KEEPALIVE double web_player_speed() { return controls() ? controls()->speed() : 1; }

// The speeds a player offers, slowest first, and speed `i` of them (0 outside them).
EMSCRIPTEN_KEEPALIVE int web_player_speeds() {
  return static_cast<int>(host::LessonControls::kSpeeds.size());
}
EMSCRIPTEN_KEEPALIVE double web_player_speed_at(int i) {
  return i >= 0 && i < web_player_speeds() ? host::LessonControls::kSpeeds[static_cast<size_t>(i)]
                                           : 0;
}

// The time the player shows at `now_ms`, "0:14 / 3:25" (valid until the next call).
EMSCRIPTEN_KEEPALIVE const char* web_player_clock(double now_ms) {
  static std::string shown;
  shown = host::lesson_clock_text(web_player_moment(now_ms), web_outline_end_ms());
  return shown.c_str();
}
}
