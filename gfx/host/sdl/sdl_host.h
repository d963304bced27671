// The SDL host: a window titled "Trivanta" showing the 640 x 480 screen at the largest 4:3
// size that fits the window (sharp bilinear), the emulated pointer, sound, keyboard, mouse.
#pragma once

#include <SDL.h>

#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "gfx/host/click_stretcher.h"
#include "gfx/host/frame_composer.h"
#include "gfx/host/frame_pacer.h"
#include "gfx/host/host.h"
#include "gfx/host/key_strip.h"
#include "gfx/host/sdl/key_strip_view.h"
#include "gfx/host/sdl/surface_presenter.h"
#include "gfx/host/tone_synth.h"
#include "gfx/host/viewport.h"
#include "gfx/pc/mouse_driver.h"

namespace sdl {

class SdlHost : public host::Host {
 public:
  SdlHost() = default;
  ~SdlHost() override;
  SdlHost(const SdlHost&) = delete;
  SdlHost& operator=(const SdlHost&) = delete;

  // Opens the window, its icon drawn from `icon_cells` (a picture file's bytes); on failure
  // returns false with the reason in `error`.
  bool open(std::string& error, const std::vector<unsigned char>& icon_cells);
  void set_fullscreen(bool on);
  void set_muted(bool muted);
  // The on-screen keys beside the picture, labelled in `language`; a windowed window grows
  // to make room for them.
  void show_keys(const std::string& language);
  // Whether the system has a touch screen.
  static bool has_touch();

  uint64_t now_us() const override;
  void service(pc::Machine& machine, host::Service what) override;
  void delay(pc::Machine& machine, int ms) override;
  void speaker(int freq_hz) override;
  // With a log file set, events go there with the wall-clock milliseconds since start.
  void set_event_log(std::FILE* log) { event_log_ = log; }
  void event(const host::Event& event) override;
  void console(std::string_view utf8) override;

  // The audio thread's entry.
  void fill_audio(int16_t* samples, int count);

 private:
  // Takes in the window's events and shows a due frame; true when input came in.
  bool pump(pc::Machine& machine);
  // Takes in the window's events only; true when input came in (or `input` says so).
  bool take_input(pc::Machine& machine, bool input = false);
  bool handle(pc::Machine& machine, const SDL_Event& e);
  bool key_down(pc::Machine& machine, const SDL_KeyboardEvent& k);
  void wait_until(pc::Machine& machine, uint64_t deadline_us);
  void present_if_due(pc::Machine& machine);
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
  void follow_driver_position(pc::Machine& machine);

  SDL_Window* window_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  SDL_Texture* texture_ = nullptr;
  SDL_Texture* scaled_ = nullptr;  // the picture at the whole factor, for the linear step
  std::unique_ptr<SurfacePresenter> surface_;  // draws instead of the renderer when set
  int scaled_factor_ = 0;
  bool fullscreen_ = false;
  SDL_Rect windowed_{};  // the window's place before a full screen without window manager
  SDL_AudioDeviceID audio_ = 0;
  uint64_t start_counter_ = 0;
  // What the last shown frame was made of; a frame is shown again only when this changes.
  host::FramePacer pacer_;
  int last_pointer_x_ = -1, last_pointer_y_ = -1;  // driver position we last set or saw
  host::FrameComposer composer_;
  std::FILE* event_log_ = nullptr;
  host::ClickStretcher clicks_;
  bool skip_key_check_ = false;  // the mouse poll just before waited for this loop
  bool keys_ = false;            // the on-screen keys are shown
  KeyStripView key_view_;
  SDL_FingerID finger_ = -1;  // the finger that acts as the mouse, while it is down
  bool finger_down_ = false;

  bool open_audio();
  void play(int freq_hz);
  void rest_audio_if_quiet();
  // Sound: the synthesizer renders on the audio thread, under the device's lock.
  std::unique_ptr<host::ToneSynth> synth_;
  bool audio_resting_ = true;
  uint64_t audio_origin_sample_ = 0, audio_origin_us_ = 0;
  uint64_t quiet_since_us_ = 0;
  int speaker_hz_ = 0;  // what the program's speaker plays, muted or not
  bool muted_ = false;
};

}  // namespace sdl
