// The web host: the same program compiled to WebAssembly, in a page. The program's
// blocking code runs unchanged; its waits give the browser its turn through Asyncify
// until input, a frame to show or the program's own deadline. The page's script pushes
// input in through the exported web_* functions and draws what present() hands it.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "host/frame_composer.h"
#include "host/movie.h"
#include "host/waiter.h"
#include "pc/host.h"
#include "pc/keyboard.h"
#include "pc/mouse_driver.h"

namespace web {

// How the page wants a lesson played: the lesson's moment it shows at the page's time
// `set_ms` (performance.now()), and from there on `speed` times as fast while playing.
// The page sets it; the host follows it.
struct PlayControl {
  double moment_ms = 0;
  double set_ms = 0;
  double speed = 1;
  bool playing = false;
  bool take_over = false;  // from the moment shown on, the program goes on live

  // The lesson's moment the page is at, at the page's time `now_ms`.
  double moment_at(double now_ms) const {
    return playing ? moment_ms + (now_ms - set_ms) * speed : moment_ms;
  }
};

class WebHost : public host::Host, private host::Waiter::Hooks {
 public:
  WebHost();

  uint64_t now_us() const override;
  void service(pc::Machine& machine, host::Service what) override;
  void delay(pc::Machine& machine, int ms) override;
  void speaker(int freq_hz, uint64_t at_us) override;
  void console(std::string_view utf8) override;
  // What the lesson shows and what just happened, for the page's words.
  void event(const host::Event& event, uint64_t at_us) override;

  // Input from the page, kept until the program next polls.
  static void queue_pointer(int x, int y);
  // A finger at the picture position (x, y) (fractional picture pixels), the picture shown
  // at `screen_per_pixel` CSS pixels a pixel: beside a button, it is on the button.
  static void queue_touch(double x, double y, double screen_per_pixel);
  static void queue_button(int button, bool down);
  static void queue_key(pc::Keystroke k);

  // Plays a recorded lesson instead of taking the page's input, on the harness's virtual
  // clock held back to the page's moment (control()), until the page takes over.
  void play(host::Movie movie);
  static PlayControl& control();
  // The lesson's moment shown, in ms (the machine's clock while a lesson plays).
  double moment_ms() const { return static_cast<double>(lesson_us_) / 1000; }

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

  // A lesson playing: lets its clock run to `us`, or to the movie's next line when the next
  // read is that line's, once the page's moment has come there; meanwhile the picture is
  // shown and the browser has its turns. A seek runs ahead without either.
  void play_to(pc::Machine& machine, uint64_t us);
  // Waits until the page's moment is at `us`, showing the picture; false when the page took
  // over meanwhile.
  bool pace(pc::Machine& machine, uint64_t us);
  void take_over();

  double start_ms_;
  std::optional<host::MoviePlayer> player_;
  uint64_t lesson_us_ = 0;   // the lesson's clock while it plays
  double last_turn_ms_ = 0;  // when the browser last had its turn during a seek
  double horizon_us_ = -1;   // the page's moment when the host last looked
  unsigned reads_ahead_ = 0;
  int sounding_hz_ = 0;     // what the page is playing of the lesson's sound
  bool told_held_ = false;  // the page knows the lesson stopped (its end, a fault)
  // A busy program still lets the browser paint and take input once a frame.
  host::Waiter waiter_{*this, host::Waiter::Turns::every_frame};
  host::FrameComposer composer_;
  std::vector<uint32_t> rgba_;    // the picture as the canvas takes it: R, G, B, 255 bytes
  host::MovieRecorder recorder_;  // every run is recorded; the page asks for it when it wants it
};

}  // namespace web
