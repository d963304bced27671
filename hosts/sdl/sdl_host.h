// The SDL host: a window titled "Trivanta" showing the 640 x 480 screen at the largest 4:3
// size that fits the window (sharp bilinear), the emulated pointer, sound, keyboard, mouse.
#pragma once

#include <SDL.h>

#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "host/frame_composer.h"
#include "host/key_strip.h"
#include "host/speaker_output.h"
#include "host/viewport.h"
#include "host/waiter.h"
#include "hosts/sdl/key_strip_view.h"
#include "hosts/sdl/sdl_audio.h"
#include "hosts/sdl/surface_presenter.h"
#include "pc/host.h"
#include "pc/mouse_driver.h"

namespace sdl {

class SdlHost : public host::Host, private host::Waiter::Hooks {
 public:
  SdlHost() = default;
  ~SdlHost() override;
  SdlHost(const SdlHost&) = delete;
  SdlHost& operator=(const SdlHost&) = delete;

  // Opens the window, its icon drawn from `icon_cells` (a picture file's bytes); throws
  // host::Failure (exit code 1) with the reason when it cannot.
  void open(const std::vector<unsigned char>& icon_cells);
  void set_fullscreen(bool on);
  // Silences the speaker (or lets it play again) from the machine's moment `at_us`.
  void set_muted(bool muted, uint64_t at_us);
  // The on-screen keys beside the picture, labelled in `language`; a windowed window grows
  // to make room for them.
  void show_keys(const std::string& language);
  // Whether the system has a touch screen.
  static bool has_touch();

  uint64_t now_us() const override;
  void service(pc::Machine& machine, host::Service what) override;
  void delay(pc::Machine& machine, int ms) override;
  void speaker(int freq_hz, uint64_t at_us) override;
  uint64_t speaker_slack_us() const override;
  // With a log file set, events go there with the machine's milliseconds since start.
  void set_event_log(std::FILE* log) { event_log_ = log; }
  void event(const host::Event& event, uint64_t at_us) override;
  void console(std::string_view utf8) override;

 private:
  // The waiter's hooks: the window's events taken in, the frame drawn, a sleep on the
  // window's event source.
  bool take_input(pc::Machine& machine) override;
  void show_frame(pc::Machine& machine) override;
  void sleep_until(uint64_t now_us, uint64_t wake_us) override;
  bool handle(pc::Machine& machine, const SDL_Event& e);
  bool key_down(pc::Machine& machine, const SDL_KeyboardEvent& k);
  void draw();
  bool ensure_scaled(int factor);
  host::Viewport view() const { return layout().picture; }
  host::KeyLayout layout() const;
  // The window's size in output pixels.
  void output_size(int& width, int& height) const;
  // A press on an on-screen key at a window position sends its key; true when there was one.
  bool press_key_at(pc::Machine& machine, int window_x, int window_y);
  bool touch(pc::Machine& machine, const SDL_TouchFingerEvent& f);
  // A key into the machine's buffer.
  void push_key(pc::Machine& machine, pc::Keystroke stroke);
  // Output pixels per window point (more than 1 on a high-density screen).
  void output_per_point(double& x, double& y) const;
  // The pointer moved to a window position: the driver's position through the scaling.
  void pointer_at(pc::Machine& machine, int window_x, int window_y);
  // A finger at a window position: as the pointer, but a tap beside a button is on it.
  void finger_at(pc::Machine& machine, double window_x, double window_y);
  void follow_driver_position(pc::Machine& machine);

  SDL_Window* window_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  SDL_Texture* texture_ = nullptr;
  SDL_Texture* scaled_ = nullptr;  // the picture at the whole factor, for the linear step
  std::unique_ptr<SurfacePresenter> surface_;  // draws instead of the renderer when set
  int scaled_factor_ = 0;
  bool fullscreen_ = false;
  SDL_Rect windowed_{};  // the window's place before a full screen without window manager
  uint64_t start_counter_ = 0;
  host::Waiter waiter_{*this};                     // the waits, the click rule, when a frame is due
  int last_pointer_x_ = -1, last_pointer_y_ = -1;  // driver position we last set or saw
  host::FrameComposer composer_;
  std::FILE* event_log_ = nullptr;
  bool keys_ = false;  // the on-screen keys are shown
  KeyStripView key_view_;
  SDL_FingerID finger_ = -1;  // the finger that acts as the mouse, while it is down
  bool finger_down_ = false;

  void play(int freq_hz, uint64_t at_us);
  SdlAudio audio_;
  host::SpeakerOutput sound_{audio_};
  int speaker_hz_ = 0;  // what the program's speaker plays, muted or not
  bool muted_ = false;
};

}  // namespace sdl
