// The window as a lesson player: the lesson or the live program (host::LessonSession), with
// the player's bar under the picture and the window's events as the person's controls. A
// seek back ends the run (host::Stop) for a fresh program from the start; take over lets the
// program go on live from the moment shown.
#include <cstdint>
#include <cstdio>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "host/stop_signals.h"
#include "host/viewport.h"
#include "host/words.h"
#include "hosts/sdl/options.h"
#include "hosts/sdl/sdl_host.h"
#include "pc/machine.h"

namespace sdl {

void SdlHost::open_lesson(const host::LessonOutline& outline, const std::string& language) {
  session_.open(outline);
  bar_view_.set_language(language);
  make_room_for_bar(true);
  SDL_ShowCursor(SDL_ENABLE);  // the lesson's own pointer is the child's, on the picture
  session_.controls().toggle_play(wall_ms());
  waiter_.pacer().invalidate();
}

void SdlHost::play(host::Movie movie, host::MovieRecorder& recorder) {
  session_.play(std::move(movie), recorder);
  composer_.invalidate();
}

// The session went live (its clock and the recording go on from the lesson's moment): the
// window's input goes to the program, and the pointer the program reads is the person's.
void SdlHost::after_take_over() {
  if (recording_) recording_->write_now();  // the lesson so far, before the live part
  dragging_timeline_ = false;
  make_room_for_bar(false);
  SDL_ShowCursor(SDL_DISABLE);
  // The press that took over is the player's: its release is not the program's either.
  SDL_FlushEvents(SDL_MOUSEBUTTONDOWN, SDL_MOUSEBUTTONUP);
  SDL_FlushEvents(SDL_FINGERDOWN, SDL_FINGERMOTION);
  waiter_.pacer().invalidate();
  composer_.invalidate();
}

void SdlHost::hold_ended_lesson(pc::Machine& machine) {
  if (quitting_) return;
  try {
    session_.hold_ended(machine);
  } catch (const host::Stop&) {
    // Sought back (wants_restart) or closed.
  }
}

void SdlHost::turn(pc::Machine& machine, int ms) {
  if (host::stop_signal()) quit();
  sound_.rest_if_quiet(wall_us());
  if (recording_) recording_->at_turn(wall_us());
  SDL_Event e;
  bool got = ms > 0 ? SDL_WaitEventTimeout(&e, ms) : SDL_PollEvent(&e);
  for (; got; got = SDL_PollEvent(&e)) handle_in_lesson(machine, e);
  session_.controls().follow(wall_ms());
}

void SdlHost::held(const std::string& error) {
  if (!error.empty())
    std::fprintf(
        stderr,
        std::string(host::in_run_language(
                        "%s: la lección no sigue igual en esta versión del programa "
                        "(%s); se queda donde está\n",
                        "%s: the lesson does not go on the same way in this version of the "
                        "program (%s); it stays where it is\n"))
            .c_str(),
        kProgram, error.c_str());
}

void SdlHost::quit() {
  quitting_ = true;
  throw host::Stop{0};
}

void SdlHost::restart_if_behind() {
  if (session_.sought_back()) throw host::Stop{0};
}

host::PlayerBar SdlHost::bar() const {
  int w = 0, h = 0;
  output_size(w, h);
  return host::lay_out_player_bar(w, h, static_cast<uint64_t>(session_.controls().end_ms()));
}

PlayerBarView::Look SdlHost::bar_look(const host::PlayerBar& b) const {
  const host::PlayerControl* timeline = b.find(host::PlayerAction::timeline);
  const host::LessonControls& c = session_.controls();
  const double moment = c.moment(wall_ms());
  return {c.playing(), c.speed(), timeline ? host::timeline_x(*timeline, moment, c.end_ms()) : 0,
          host::lesson_clock_text(moment, c.end_ms()), hovered_};
}

void SdlHost::make_room_for_bar(bool bar) {
  if (fullscreen_) return;
  int w = 0, h = 0;
  double per_point_x, per_point_y;
  SDL_GetWindowSize(window_, &w, &h);
  output_per_point(per_point_x, per_point_y);
  const int output_height = static_cast<int>(h * per_point_y);
  // Added, the bar takes its height of the grown window; given back, that of the window.
  const int rows =
      bar ? host::player_bar_height_under(output_height) : host::player_bar_height(output_height);
  SDL_SetWindowSize(window_, w, h + (bar ? 1 : -1) * static_cast<int>(rows / per_point_y));
}

void SdlHost::press_player(double x, double y, bool dragging) {
  const host::PlayerBar b = bar();
  const double now = wall_ms();
  host::LessonControls& c = session_.controls();
  if (dragging) {
    if (const host::PlayerControl* t = b.find(host::PlayerAction::timeline))
      c.seek(host::timeline_moment(*t, x, c.end_ms()), now);
    restart_if_behind();
    return;
  }
  std::optional<host::PlayerControl> hit = host::player_control_at(b, x, y);
  if (!hit) return;
  switch (hit->action) {
    case host::PlayerAction::to_start:
      c.to_start(now);
      break;
    case host::PlayerAction::play_pause:
      c.toggle_play(now);
      break;
    case host::PlayerAction::step:
      c.step(now);
      break;
    case host::PlayerAction::step_back:
      c.step_back(now);
      break;
    case host::PlayerAction::timeline:
      dragging_timeline_ = true;
      c.seek(host::timeline_moment(*hit, x, c.end_ms()), now);
      break;
    case host::PlayerAction::take_over:
      c.take_over();
      break;
    default:
      c.set_speed(host::speed_of(hit->action), now);
      break;
  }
  restart_if_behind();
}

void SdlHost::handle_in_lesson(pc::Machine& machine, const SDL_Event& e) {
  double per_point_x, per_point_y;
  output_per_point(per_point_x, per_point_y);
  int ww = 0, wh = 0;
  SDL_GetWindowSize(window_, &ww, &wh);
  const double now = wall_ms();
  switch (e.type) {
    case SDL_QUIT:
      quit();
    case SDL_MOUSEBUTTONDOWN:
      if (e.button.button == SDL_BUTTON_LEFT)
        press_player((e.button.x + 0.5) * per_point_x, (e.button.y + 0.5) * per_point_y, false);
      return;
    case SDL_MOUSEMOTION: {
      const double x = (e.motion.x + 0.5) * per_point_x, y = (e.motion.y + 0.5) * per_point_y;
      std::optional<host::PlayerControl> over = host::player_control_at(bar(), x, y);
      hovered_ = over ? static_cast<int>(over->action) : -1;  // its name shows
      if (dragging_timeline_ && (e.motion.state & SDL_BUTTON_LMASK)) press_player(x, y, true);
      return;
    }
    case SDL_MOUSEBUTTONUP:
    case SDL_FINGERUP:
      dragging_timeline_ = false;
      return;
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
      if (e.type == SDL_FINGERDOWN || dragging_timeline_)
        press_player(e.tfinger.x * ww * per_point_x, e.tfinger.y * wh * per_point_y,
                     e.type == SDL_FINGERMOTION);
      return;
    case SDL_KEYDOWN: {
      if (window_key(e.key)) return;
      const SDL_Keycode key = e.key.keysym.sym;
      if (key == SDLK_SPACE)
        session_.controls().toggle_play(now);
      else if (key == SDLK_RIGHT)
        session_.controls().step(now);
      else if (key == SDLK_LEFT)
        session_.controls().step_back(now);
      else if (key == SDLK_HOME)
        session_.controls().to_start(now);
      else
        return;
      restart_if_behind();
      return;
    }
    case SDL_TEXTINPUT:  // + and -, the keypad's too: as text only, so each once
      if (e.text.text == std::string_view("+") || e.text.text == std::string_view("-"))
        session_.controls().faster(now, e.text.text[0] == '+' ? 1 : -1);
      return;
    default:
      if (e.type == SDL_WINDOWEVENT && e.window.event == SDL_WINDOWEVENT_LEAVE) hovered_ = -1;
      handle(machine, e);  // the window's own: exposed, resized, its textures lost
      return;
  }
}

}  // namespace sdl
