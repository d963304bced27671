// The program in a web page: the page calls main when the user has clicked (browsers allow
// sound only after that) and learns of the program's end through Module.trivantaEnded.
#include <emscripten.h>

#include <cstdint>
#include <cstdio>
#include <optional>
#include <string>
#include <string_view>

#include "app/enlaces.h"
#include "host/failure.h"
#include "host/keys.h"
#include "host/lesson/lesson_file.h"
#include "host/lesson/movie.h"
#include "host/run_options.h"
#include "host/run_program.h"
#include "host/words.h"
#include "hosts/web/web_host.h"
#include "pc/fonts.h"
#include "pc/machine.h"
#include "services/textos.h"

EM_JS(void, trivanta_ended, (int code), { Module.trivantaEnded(code); });

extern "C" {
EMSCRIPTEN_KEEPALIVE void web_pointer(int x, int y) { web::WebHost::queue_pointer(x, y); }
// A finger on the picture: where, in picture pixels, and how many CSS pixels a picture pixel
// is wide (a tap beside a button counts as on it).
EMSCRIPTEN_KEEPALIVE void web_touch(double x, double y, double screen_per_pixel) {
  web::WebHost::queue_touch(x, y, screen_per_pixel);
}
EMSCRIPTEN_KEEPALIVE void web_button(int button, int down) {
  web::WebHost::queue_button(button, down != 0);
}
// Where the page writes a key event's `key` ("Escape", "ArrowLeft", ...) before it calls
// web_named_key, which answers 1 when the program takes that key, so that the page keeps
// it from the browser.
char g_key_name[32];
EMSCRIPTEN_KEEPALIVE char* web_key_buffer() { return g_key_name; }
EMSCRIPTEN_KEEPALIVE int web_named_key() {
  std::optional<host::Key> named = host::key_of_web(g_key_name);
  if (!named) return 0;
  web::WebHost::queue_key(host::keystroke(*named));
  return 1;
}
// A typed character, as a Unicode code point; characters outside code page 437 are dropped.
EMSCRIPTEN_KEEPALIVE void web_text(int code_point) {
  int b = fonts::cp437_from_unicode(static_cast<uint32_t>(code_point));
  if (b > 0) web::WebHost::queue_key({static_cast<uint8_t>(b), 0});
}
}

namespace {
web::WebHost* g_host = nullptr;  // the running program's host, for the page's questions
std::string g_last_recording;    // the whole session, once the program has ended
}  // namespace

extern "C" {
// The session so far as a movie for the harness, for the page to download (valid until the next
// call).
EMSCRIPTEN_KEEPALIVE const char* web_recording() {
  static std::string text;
  text = g_host ? g_host->recording() : g_last_recording;
  return text.c_str();
}

// How the page wants the lesson played (web::PlayControl): the moment shown now, the
// speed, and whether it plays. Set before the program starts too, for a seek back, which
// plays a fresh instance from the start.
EMSCRIPTEN_KEEPALIVE void web_play_control(double moment_ms, double speed, int playing) {
  web::PlayControl c;
  c.moment_ms = moment_ms;
  c.set_ms = emscripten_get_now();
  c.speed = speed > 0 ? speed : 1;
  c.playing = playing != 0;
  web::WebHost::wish(c);
}
EMSCRIPTEN_KEEPALIVE void web_take_over() { web::WebHost::wish_take_over(); }
// After a wish (web_play_control): 1 when the running program cannot show it (the moment is
// behind the one shown, the lesson left its path, or no program plays it), so that the
// page plays the lesson afresh in a new instance.
EMSCRIPTEN_KEEPALIVE int web_play_needs_restart() { return !g_host || g_host->sought_back(); }
}

namespace {

constexpr const char* kProgram = "trivanta";

constexpr host::KnownOption kPlay[] = {{"play", 0, true}};

// The page passes the language it chose (--lang en), Spanish otherwise, and a lesson to
// play (--play FILE, a movie it wrote into the instance's files and checked already).
int run(int argc, char** argv) {
  host::RunOptions options;
  std::optional<std::string> lesson;
  host::read_options(
      argc, argv,
      {kProgram, idioma_conocido, kPlay,
       [&](const host::GivenOption& given) { host::take_once(lesson, given, kProgram); }},
      options);
  web::WebHost host;
  if (lesson) {
    // Without an exception: the page cannot catch one. It has no stop signals either, so
    // the lesson is always read to its end.
    host::LessonCheck check = host::check_lesson_file(*lesson, host::Pipes::refuse);
    if (!check.movie) {
      std::fprintf(stderr, "%s: %s\n", kProgram, check.refusal.c_str());
      return 2;
    }
    host::warn_if_cut_off(kProgram, *lesson, *check.movie);
    host.play(std::move(*check.movie));
  }
  g_host = &host;  // after the lesson's check, which may end the run
  pc::Machine machine(host);
  machine.set_tape(&host.tape());
  if (options.language) elegir_idioma(machine, *options.language);
  int code = host::run_program(machine, enlaces_main);
  if (lesson) host.hold_ended(machine);
  g_last_recording = host.recording();
  g_host = nullptr;
  return code;
}

}  // namespace

int main(int argc, char** argv) {
  const int code = host::main_of(kProgram, [&] { return run(argc, argv); });
  trivanta_ended(code);
  return code;
}
