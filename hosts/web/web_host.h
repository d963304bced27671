// The web host: the same program compiled to WebAssembly, in a page. The program's
// blocking code runs unchanged; its waits give the browser its turn through Asyncify
// until input, a frame to show or the program's own deadline. The page's script pushes
// input in through the exported web_* functions and draws what present() hands it.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "host/frame_composer.h"
#include "host/lesson/movie.h"
#include "host/lesson/playback.h"
#include "host/lesson/session.h"
#include "host/waiter.h"
#include "pc/host.h"
#include "pc/keyboard.h"
#include "pc/mouse_driver.h"

namespace web {

using host::PlayControl;

class WebHost : public host::Host,
                private host::Waiter::Hooks,
                private host::LessonPlayback::Hooks {
 public:
  WebHost();
  ~WebHost() override;
  WebHost(const WebHost&) = delete;
  WebHost& operator=(const WebHost&) = delete;

  uint64_t now_us() const override;
  void service(pc::Machine& machine, host::Service what) override;
  void delay(pc::Machine& machine, int ms) override;
  void speaker(int freq_hz, uint64_t at_us) override;
  void console(std::string_view utf8) override;
  // What the lesson shows and what just happened, for the page's words.
  void event(const host::Event& event, uint64_t at_us) override;
  // The page may show the list's code at any moment, so it always hears where the code is.
  bool wants_code() const override { return true; }

  // Input from the page, kept until the program next polls.
  static void queue_pointer(int x, int y);
  // A finger at the picture position (x, y) (fractional picture pixels), the picture shown
  // at `screen_per_pixel` CSS pixels a pixel: beside a button, it is on the button.
  static void queue_touch(double x, double y, double screen_per_pixel);
  static void queue_button(int button, bool down);
  static void queue_key(pc::Keystroke k);

  // Plays a recorded lesson instead of taking the page's input, on the harness's virtual
  // clock held back to the page's moment (wish()), until the page takes over.
  void play(host::Movie movie);
  // How the page wants the lesson played. Given before the program starts too (a seek back
  // plays a fresh instance from the start): the lesson then starts with that wish.
  static void wish(const PlayControl& wish);
  static void wish_take_over();
  // The program ended in the lesson: its last picture stays and the page's wishes are
  // taken, until a seek back (the page lets this instance go for a fresh one) or a take
  // over, which lets the run end.
  void hold_ended(pc::Machine& machine) { session_.hold_ended(machine); }
  // Whether the page's wish is behind the program shown (or the lesson left its path), so
  // that a fresh instance must play it from the start.
  bool sought_back() { return session_.sought_back(); }

  // The session so far as a movie the headless harness plays (the page's record button).
  std::string recording() const { return recorder_.text(now_us()); }
  // The tape the machine's answers go through, for the recording.
  pc::Tape& tape() { return recorder_; }

 private:
  // The waiter's hooks: the page's input taken in, the frame handed to the page, the
  // browser's turn.
  bool take_input(pc::Machine& machine) override;
  void show_frame(pc::Machine& machine) override;
  void sleep_until(uint64_t now_us, uint64_t wake_us) override;
  // The lesson's hooks: the page's clock, the browser's turn, the lesson's end told.
  double wall_ms() const override;
  void turn(pc::Machine& machine, int ms) override;
  void held(const std::string& error) override;

  // The lesson taken over: the page's input comes in from now on.
  void after_take_over();

  host::LessonSession session_;  // the lesson or the live program
  // A busy program still lets the browser paint and take input once a frame.
  host::Waiter waiter_{*this, host::Waiter::Turns::every_frame};
  host::FrameComposer composer_;
  std::vector<uint32_t> rgba_;    // the picture as the canvas takes it: R, G, B, 255 bytes
  host::MovieRecorder recorder_;  // every run is recorded; the page asks for it when it wants it
};

}  // namespace web
