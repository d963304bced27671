// The SDL host: a window titled "Trivanta" showing the 640 x 480 screen at the largest 4:3
// size that fits the window (sharp bilinear), the emulated pointer, sound, keyboard, mouse.
#pragma once

#include <SDL.h>

#include <cstdint>
#include <cstdio>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "host/frame_composer.h"
#include "host/key_strip.h"
#include "host/lesson/controls.h"
#include "host/lesson/movie.h"
#include "host/lesson/playback.h"
#include "host/lesson/session.h"
#include "host/player_bar.h"
#include "host/speaker_output.h"
#include "host/viewport.h"
#include "host/waiter.h"
#include "hosts/sdl/code_panel_view.h"
#include "hosts/sdl/key_strip_view.h"
#include "hosts/sdl/player_bar_view.h"
#include "hosts/sdl/recording_file.h"
#include "hosts/sdl/sdl_audio.h"
#include "hosts/sdl/surface_presenter.h"
#include "pc/host.h"
#include "pc/mouse_driver.h"

namespace sdl {

class SdlHost : public host::Host,
                private host::Waiter::Hooks,
                private host::LessonPlayback::Hooks {
 public:
  SdlHost() = default;
  ~SdlHost() override;
  SdlHost(const SdlHost&) = delete;
  SdlHost& operator=(const SdlHost&) = delete;

  // Opens the window, its icon drawn from `icon_cells` (a picture file's bytes); throws
  // host::Failure (exit code 1) with the reason when it cannot.
  void open(const std::vector<unsigned char>& icon_cells);
  void set_fullscreen(bool on);
  // Silences the speaker (or lets it play again) from now on.
  void set_muted(bool muted);
  // The on-screen keys beside the picture, labelled in `language`; a windowed window grows
  // to make room for them.
  void show_keys(const std::string& language);
  // The list's code in `language`, beside the picture when `shown` (a windowed window grows
  // to make room for it); F3 hides and shows it.
  void show_code(const std::string& language, bool shown);
  // Whether the system has a touch screen.
  static bool has_touch();

  // A recorded lesson in the window: the player's bar under the picture, its controls
  // labelled in `language`, the lesson playing from its start.
  void open_lesson(const host::LessonOutline& outline, const std::string& language);
  // Plays `movie` from its start in the run about to begin, the machine's answers passing
  // through `recorder` (which holds the lesson and, once taken over, the live run).
  void play(host::Movie movie, host::MovieRecorder& recorder);
  // The run ended because the person sought back: a fresh program plays from the start.
  bool wants_restart() const { return session_.wants_fresh_program(); }
  // The program ended by itself in a lesson: its last picture stays, with the player's bar,
  // until the person seeks back (wants_restart) or closes the window.
  void hold_ended_lesson(pc::Machine& machine);

  uint64_t now_us() const override;
  void service(pc::Machine& machine, host::Service what) override;
  void delay(pc::Machine& machine, int ms) override;
  void speaker(int freq_hz, uint64_t at_us) override;
  uint64_t speaker_slack_us() const override;
  // The run's --record file, written at the window's turns and when a lesson is taken over.
  void set_recording(RecordingFile* file) { recording_ = file; }
  // With a log file set, events go there with the machine's milliseconds since start.
  void set_event_log(std::FILE* log) { event_log_ = log; }
  void event(const host::Event& event, uint64_t at_us) override;
  bool wants_code() const override { return code_view_.shown(); }
  void console(std::string_view utf8) override;

 private:
  // The waiter's hooks: the window's events taken in, the frame drawn, a sleep on the
  // window's event source.
  bool take_input(pc::Machine& machine) override;
  void show_frame(pc::Machine& machine) override;
  void sleep_until(uint64_t now_us, uint64_t wake_us) override;
  // The lesson's hooks (sdl_host_lesson.cpp): the window's clock, its turn, the end told.
  double wall_ms() const override { return static_cast<double>(wall_us()) / 1000; }
  void turn(pc::Machine& machine, int ms) override;
  void held(const std::string& error) override;
  // The window's own clock, since it opened.
  uint64_t wall_us() const;
  // The lesson taken over: the window's input is the program's from now on.
  void after_take_over();
  // A window event while a lesson plays: the player's controls and keys, the window's own.
  void handle_in_lesson(pc::Machine& machine, const SDL_Event& e);
  // A press (or a drag with the button down) at an output position on the player's bar.
  void press_player(double output_x, double output_y, bool dragging);
  // After a control changed the moment: a moment before the one shown needs a fresh program.
  void restart_if_behind();
  host::PlayerBar bar() const;
  PlayerBarView::Look bar_look(const host::PlayerBar& bar) const;
  // The window's room for the bar, added (true) or given back.
  void make_room_for_bar(bool bar);
  bool handle(pc::Machine& machine, const SDL_Event& e);
  bool key_down(pc::Machine& machine, const SDL_KeyboardEvent& k);
  // The window's own keys (full screen, sound, Ctrl+C), never the program's: true for one.
  bool window_key(const SDL_KeyboardEvent& k);
  // The person closed the window or asked the program to stop: the run ends.
  [[noreturn]] void quit();
  // The picture and the on-screen keys, and the player's bar when there is one.
  void draw(const host::PlayerBar* player);
  bool ensure_scaled(int factor);
  host::Viewport view() const { return layout().picture; }
  host::KeyLayout layout() const;
  // Where the code panel stands (at the output's right, the picture and keys left of it).
  SDL_Rect code_box() const;
  // Shows or hides the code panel.
  void set_code_shown(bool on);
  // A windowed window made wider by what its height (in output pixels) asks beside the
  // picture; a full-screen one keeps the screen's size.
  void widen_by(int (*width_for_height)(int output_height));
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
  RecordingFile* recording_ = nullptr;
  bool keys_ = false;  // the on-screen keys are shown
  KeyStripView key_view_;
  CodePanelView code_view_;
  SDL_FingerID finger_ = -1;  // the finger that acts as the mouse, while it is down
  bool finger_down_ = false;

  // The speaker plays `freq_hz` from the window's moment `wall_at_us` on.
  void play(int freq_hz, uint64_t wall_at_us);
  // A lesson in the player, or the program live.
  host::LessonSession session_{static_cast<host::LessonPlayback::Hooks&>(*this)};
  bool quitting_ = false;
  bool dragging_timeline_ = false;
  int hovered_ = -1;  // the player's control under the pointer (a host::PlayerAction), or -1
  PlayerBarView bar_view_;
  PlayerBarView::Look drawn_look_;
  SdlAudio audio_;
  host::SpeakerOutput sound_{audio_};
  int speaker_hz_ = 0;  // what the program's speaker plays, muted or not
  bool muted_ = false;
};

}  // namespace sdl
