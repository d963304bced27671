#include "hosts/sdl/sdl_host.h"

#include <algorithm>
#include <optional>
#include <string_view>
#include <utility>

#include "host/code_column.h"
#include "host/event_line.h"
#include "host/failure.h"
#include "host/frame.h"
#include "host/keys.h"
#include "host/stop_signals.h"
#include "host/tap_snap.h"
#include "host/viewport.h"
#include "host/virtual_clock.h"
#include "host/words.h"
#include "hosts/sdl/renderer_answers.h"
#include "hosts/sdl/renderer_probe.h"
#include "hosts/sdl/window_icon.h"
#include "hosts/sdl/window_manager.h"
#include "pc/fonts.h"
#include "pc/machine.h"

namespace sdl {

SdlHost::~SdlHost() {
  key_view_.forget_textures();
  bar_view_.forget_textures();
  code_view_.forget_textures();
  sound_.close();
  if (scaled_) SDL_DestroyTexture(scaled_);
  if (texture_) SDL_DestroyTexture(texture_);
  if (renderer_) SDL_DestroyRenderer(renderer_);
  if (window_) SDL_DestroyWindow(window_);
  SDL_Quit();
}

namespace {
// An environment variable's value, nullptr when it is unset or empty.
const char* setting(const char* name) {
  const char* value = SDL_getenv(name);
  return value && *value ? value : nullptr;
}

// Why no window could be opened, in the user's terms: which display was asked for.
std::string no_display_reason() {
  if (const char* x = setting("DISPLAY"))
    return std::string(host::in_run_language("no se puede abrir la pantalla \"",
                                             "cannot open the display \"")) +
           x + std::string(host::in_run_language("\" que nombra DISPLAY", "\" named in DISPLAY"));
  if (const char* w = setting("WAYLAND_DISPLAY"))
    return std::string(host::in_run_language("no se puede abrir la pantalla \"",
                                             "cannot open the display \"")) +
           w +
           std::string(host::in_run_language("\" que nombra WAYLAND_DISPLAY",
                                             "\" named in WAYLAND_DISPLAY"));
  return std::string(
      host::in_run_language("no hay ninguna pantalla (ni DISPLAY ni WAYLAND_DISPLAY están puestas)",
                            "no display found (DISPLAY and WAYLAND_DISPLAY are not set)"));
}

host::Failure no_window(const std::string& why) {
  return host::Failure(1, host::cannot_open_a_window() + ": " + why);
}
}  // namespace

void SdlHost::open(const std::vector<unsigned char>& icon_cells) {
  const char* x_display = setting("DISPLAY");
  const char* wayland_display = setting("WAYLAND_DISPLAY");
  bool driver_chosen = setting("SDL_VIDEODRIVER") != nullptr;
  if (!driver_chosen && !x_display && !wayland_display) throw no_window(no_display_reason());
  // Only X is named: try only X, so that no Wayland library speaks up on the terminal.
  if (!driver_chosen && !wayland_display) SDL_SetHint(SDL_HINT_VIDEODRIVER, "x11");
  // The name desktops match the window with (its launcher, its icon in a task bar).
  SDL_setenv("SDL_VIDEO_X11_WMCLASS", "trivanta", 0);
  SDL_setenv("SDL_VIDEO_WAYLAND_WMCLASS", "trivanta", 0);
  // The stop signals are the program's own, caught before SDL starts (see main).
  SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
  // A renderer named in SDL_RENDER_DRIVER is used as named, whatever draws it.
  const bool renderer_named = setting(SDL_HINT_RENDER_DRIVER) != nullptr;
  // Else the renderer only on a graphics card: the answer remembered for this display and
  // driver, or asked of a child while the window opens.
  RendererAnswers answers(renderer_named ? "" : renderer_answers_path());
  const std::string setup = renderer_named ? "" : display_setup();
  std::optional<bool> on_graphics_card = renderer_named ? true : answers.find(setup);
  RendererProbe probe;
  if (!on_graphics_card) probe.start();
  if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0)
    throw no_window(driver_chosen ? SDL_GetError() : no_display_reason());
  // SDL falls back to drivers that show nothing; without a display nobody would see us.
  std::string driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
  if ((driver == "offscreen" || driver == "dummy") && !driver_chosen)
    throw no_window(no_display_reason());
  start_counter_ = SDL_GetPerformanceCounter();
  SDL_Rect usable{0, 0, host::kFrameWidth, host::kFrameHeight};
  SDL_GetDisplayUsableBounds(0, &usable);
  int scale = std::max(
      1, std::min((usable.w - 16) / host::kFrameWidth, (usable.h - 48) / host::kFrameHeight));
  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "0");
  // A click that brings the window to the front counts as a click too.
  SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
  // Touch comes as finger events only (no mouse events made from them): one finger is the
  // mouse, and a touch on an on-screen key is never a click on the picture too.
  SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
  window_ = SDL_CreateWindow("Trivanta", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                             host::kFrameWidth * scale, host::kFrameHeight * scale,
                             SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
  if (!window_) throw no_window(SDL_GetError());
  set_window_icon(window_, icon_cells, 2);
  if (!on_graphics_card) {
    on_graphics_card = probe.answer();
    answers.remember(setup, *on_graphics_card);
  }
  if (*on_graphics_card) renderer_ = SDL_CreateRenderer(window_, -1, 0);
  if (renderer_ && !renderer_named && on_software_opengl(renderer_)) {
    SDL_DestroyRenderer(renderer_);
    renderer_ = nullptr;
    answers.remember(setup, false);  // the display or its driver changed since it was asked
  }
  // Without a renderer on a graphics card the picture goes into the window's own surface.
  if (!renderer_) {
    surface_ = std::make_unique<SurfacePresenter>();
    if (!surface_->open(window_)) {
      surface_.reset();
      renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
    }
  }
  if (!renderer_ && !surface_) throw no_window(SDL_GetError());
  SDL_SetWindowMinimumSize(window_, host::kFrameWidth / 2, host::kFrameHeight / 2);
  if (renderer_) {
    texture_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGB888, SDL_TEXTUREACCESS_STREAMING,
                                 host::kFrameWidth, host::kFrameHeight);
    if (!texture_) throw no_window(SDL_GetError());
  }
  SDL_ShowCursor(SDL_DISABLE);
  SDL_StartTextInput();

  // Sound is optional: without a device the program stays silent and keeps its timing.
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) == 0) sound_.start();
}

uint64_t SdlHost::wall_us() const {
  uint64_t ticks = SDL_GetPerformanceCounter() - start_counter_;
  return ticks * 1000000 / SDL_GetPerformanceFrequency();
}

uint64_t SdlHost::now_us() const { return session_.now_us(); }

// Live, a change is heard at the machine's moment on the window's clock; a lesson's are
// heard when their moment is shown, or not at all (the playback says).
void SdlHost::speaker(int freq_hz, uint64_t at_us) {
  uint64_t wall_at_us = static_cast<uint64_t>(std::max(0.0, session_.wall_us_at(at_us)));
  if (session_.playing_lesson()) {
    std::optional<host::LessonPlayback::Heard> heard = session_.heard(freq_hz, at_us);
    if (!heard) return;
    freq_hz = heard->freq_hz;
    wall_at_us = static_cast<uint64_t>(std::max(0.0, heard->at_ms * 1000));
  }
  speaker_hz_ = freq_hz;
  if (!muted_) play(freq_hz, wall_at_us);
}

uint64_t SdlHost::speaker_slack_us() const { return host::SpeakerOutput::kSlackUs; }

// Heard at the machine's moment plus the speaker output's latency.
void SdlHost::play(int freq_hz, uint64_t wall_at_us) { sound_.play(wall_at_us, freq_hz); }

void SdlHost::set_muted(bool muted) {
  if (muted == muted_) return;
  muted_ = muted;
  play(muted ? 0 : speaker_hz_, wall_us());
}

void SdlHost::service(pc::Machine& machine, host::Service what) {
  if (!session_.playing_lesson())
    waiter_.service(machine, what);
  else if (!session_.service(machine, what))
    after_take_over();
}

void SdlHost::delay(pc::Machine& machine, int ms) {
  if (!session_.playing_lesson()) {
    waiter_.delay(machine, ms);
    return;
  }
  const int rest_ms = session_.delay(machine, ms);
  if (session_.playing_lesson()) return;
  // Taken over during the delay: the rest of it on the window's clock.
  after_take_over();
  if (rest_ms > 0) waiter_.delay(machine, rest_ms);
}

// Sleeps on the event source, whole milliseconds rounded up (never before the moment). An
// event that came in while the frame was drawn ends it before it begins.
void SdlHost::sleep_until(uint64_t now_us, uint64_t wake_us) {
  SDL_PumpEvents();
  if (SDL_HasEvents(SDL_FIRSTEVENT, SDL_LASTEVENT)) return;
  SDL_WaitEventTimeout(nullptr, static_cast<int>((wake_us - now_us + 999) / 1000));
}

void SdlHost::event(const host::Event& event, uint64_t at_us) {
  // The code's lines are the panel's alone: the log stays as without it.
  if (const auto* code = std::get_if<host::events::Code>(&event)) {
    code_view_.told(*code, now_us());
    return;
  }
  if (!event_log_ || !host::logged(event)) return;
  std::string line = host::event_line(at_us / 1000, event) + "\n";
  std::fwrite(line.data(), 1, line.size(), event_log_);
  std::fflush(event_log_);
}

void SdlHost::console(std::string_view utf8) {
  std::fwrite(utf8.data(), 1, utf8.size(), stdout);
  std::fflush(stdout);
}

bool SdlHost::take_input(pc::Machine& machine) {
  if (host::stop_signal()) quit();
  if (code_view_.shown() && code_view_.changed(now_us())) waiter_.pacer().invalidate();
  sound_.rest_if_quiet(wall_us());
  if (recording_) recording_->at_turn(wall_us());
  bool input = false;
  SDL_Event e;
  while (SDL_PollEvent(&e)) input |= handle(machine, e);
  follow_driver_position(machine);
  return input;
}

void SdlHost::follow_driver_position(pc::Machine& machine) {
  // The driver moved the pointer itself (a reset centres it, a range clamps it): bring
  // the system pointer along so that the two agree.
  int x = machine.mouse.x(), y = machine.mouse.y();
  if (x == last_pointer_x_ && y == last_pointer_y_) return;
  if (last_pointer_x_ >= 0 && (SDL_GetWindowFlags(window_) & SDL_WINDOW_MOUSE_FOCUS)) {
    double ox, oy, per_point_x, per_point_y;
    host::from_picture(view(), x, y, ox, oy);
    output_per_point(per_point_x, per_point_y);
    SDL_WarpMouseInWindow(window_, static_cast<int>(ox / per_point_x),
                          static_cast<int>(oy / per_point_y));
  }
  last_pointer_x_ = x;
  last_pointer_y_ = y;
}

void SdlHost::output_size(int& width, int& height) const {
  if (surface_)
    surface_->output_size(width, height);
  else
    SDL_GetRendererOutputSize(renderer_, &width, &height);
}

host::KeyLayout SdlHost::layout() const {
  int w = 0, h = 0;
  output_size(w, h);
  const int bar_height = session_.lesson_open() ? host::player_bar_height(h) : 0;
  return host::lay_out(w - code_box().w, h - bar_height, keys_);
}

SDL_Rect SdlHost::code_box() const {
  if (!code_view_.shown()) return SDL_Rect{0, 0, 0, 0};
  int w = 0, h = 0;
  output_size(w, h);
  const int bar_height = session_.lesson_open() ? host::player_bar_height(h) : 0;
  const int width = std::min(w / 2, host::code_column_width(h - bar_height));
  return SDL_Rect{w - width, 0, width, h - bar_height};
}

void SdlHost::set_code_shown(bool on) {
  code_view_.set_shown(on);
  waiter_.pacer().invalidate();
  composer_.invalidate();
}

void SdlHost::show_code(const std::string& language, bool shown) {
  code_view_.set_language(language);
  if (!shown || code_view_.shown()) return;
  widen_by(host::code_column_width);
  set_code_shown(true);
}

void SdlHost::widen_by(int (*width_for_height)(int output_height)) {
  if (fullscreen_) return;
  int w = 0, h = 0;
  double per_point_x, per_point_y;
  SDL_GetWindowSize(window_, &w, &h);
  output_per_point(per_point_x, per_point_y);
  const int width = width_for_height(static_cast<int>(h * per_point_y));
  SDL_SetWindowSize(window_, w + static_cast<int>(width / per_point_x), h);
}

void SdlHost::push_key(pc::Machine& machine, pc::Keystroke stroke) {
  machine.keyboard.push(stroke);
}

bool SdlHost::has_touch() { return SDL_GetNumTouchDevices() > 0; }

void SdlHost::show_keys(const std::string& language) {
  key_view_.set_language(language);
  if (keys_) return;
  keys_ = true;
  widen_by(host::key_strip_width);
  waiter_.pacer().invalidate();
}

bool SdlHost::press_key_at(pc::Machine& machine, int window_x, int window_y) {
  if (!keys_) return false;
  double per_point_x, per_point_y;
  output_per_point(per_point_x, per_point_y);
  std::optional<host::Key> key =
      host::key_at(layout(), (window_x + 0.5) * per_point_x, (window_y + 0.5) * per_point_y);
  if (!key) return false;
  push_key(machine, host::keystroke(*key));
  return true;
}

// One finger acts as the mouse with its left button down: where it touches, where it
// moves, where it lifts. A touch on an on-screen key is that key.
bool SdlHost::touch(pc::Machine& machine, const SDL_TouchFingerEvent& f) {
  int ww = 0, wh = 0;
  SDL_GetWindowSize(window_, &ww, &wh);
  const int x = static_cast<int>(f.x * ww), y = static_cast<int>(f.y * wh);
  if (f.type == SDL_FINGERDOWN) {
    if (press_key_at(machine, x, y)) return true;
    if (finger_down_) return false;  // a second finger does nothing
    finger_down_ = true;
    finger_ = f.fingerId;
    finger_at(machine, f.x * ww, f.y * wh);
    waiter_.clicks().press(machine.mouse, pc::MouseButton::left, now_us());
    return true;
  }
  if (!finger_down_ || f.fingerId != finger_) return false;
  finger_at(machine, f.x * ww, f.y * wh);
  if (f.type == SDL_FINGERUP) {
    finger_down_ = false;
    waiter_.clicks().release(machine.mouse, pc::MouseButton::left, now_us());
  }
  return true;
}

void SdlHost::output_per_point(double& x, double& y) const {
  int ww = 0, wh = 0, pw = 0, ph = 0;
  SDL_GetWindowSize(window_, &ww, &wh);
  output_size(pw, ph);
  x = ww > 0 && pw > 0 ? static_cast<double>(pw) / ww : 1.0;
  y = wh > 0 && ph > 0 ? static_cast<double>(ph) / wh : 1.0;
}

void SdlHost::pointer_at(pc::Machine& machine, int window_x, int window_y) {
  double per_point_x, per_point_y;
  output_per_point(per_point_x, per_point_y);
  host::PicturePoint p =
      host::to_picture(view(), (window_x + 0.5) * per_point_x, (window_y + 0.5) * per_point_y);
  machine.mouse.pointer_moved(p.x, p.y);
  last_pointer_x_ = machine.mouse.x();
  last_pointer_y_ = machine.mouse.y();
}

// A finger lands beside a button as often as on it: within a few window points of one, it
// is on the button (the machine's table of the program's buttons).
void SdlHost::finger_at(pc::Machine& machine, double window_x, double window_y) {
  double per_point_x, per_point_y;
  output_per_point(per_point_x, per_point_y);
  const host::Viewport v = view();
  if (v.width <= 0 || v.height <= 0) return;
  const double x = (window_x * per_point_x - v.x) * host::kFrameWidth / v.width;
  const double y = (window_y * per_point_y - v.y) * host::kFrameHeight / v.height;
  const double points_per_pixel = v.width / (per_point_x * host::kFrameWidth);
  const host::PicturePoint p =
      host::snap_tap(machine.buttons, std::clamp(x, 0.0, host::kFrameWidth - 0.5),
                     std::clamp(y, 0.0, host::kFrameHeight - 0.5), points_per_pixel);
  machine.mouse.pointer_moved(p.x, p.y);
  last_pointer_x_ = machine.mouse.x();
  last_pointer_y_ = machine.mouse.y();
}

bool SdlHost::handle(pc::Machine& machine, const SDL_Event& e) {
  switch (e.type) {
    case SDL_QUIT:
      quit();
    case SDL_MOUSEMOTION:
      pointer_at(machine, e.motion.x, e.motion.y);
      return true;
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP:
      return touch(machine, e.tfinger);
    case SDL_MOUSEBUTTONDOWN:
      if (press_key_at(machine, e.button.x, e.button.y)) return true;
      [[fallthrough]];
    case SDL_MOUSEBUTTONUP: {
      pc::MouseButton b = e.button.button == SDL_BUTTON_LEFT    ? pc::MouseButton::left
                          : e.button.button == SDL_BUTTON_RIGHT ? pc::MouseButton::right
                                                                : pc::MouseButton::middle;
      if (e.button.button == SDL_BUTTON_LEFT || e.button.button == SDL_BUTTON_RIGHT ||
          e.button.button == SDL_BUTTON_MIDDLE) {
        pointer_at(machine, e.button.x, e.button.y);
        if (e.type == SDL_MOUSEBUTTONDOWN)
          waiter_.clicks().press(machine.mouse, b, now_us());
        else
          waiter_.clicks().release(machine.mouse, b, now_us());
        return true;
      }
      return false;
    }
    case SDL_KEYDOWN:
      return key_down(machine, e.key);
    case SDL_TEXTINPUT: {
      std::string text = e.text.text;
      for (size_t i = 0; i < text.size();) {
        int b = fonts::cp437_from_unicode(fonts::next_utf8(text, i));
        if (b > 0) push_key(machine, {static_cast<uint8_t>(b), 0});
      }
      return true;
    }
    case SDL_WINDOWEVENT:
      waiter_.pacer().invalidate();  // exposed or resized: redraw
      composer_.invalidate();
      if (surface_) surface_->invalidate();
      if (surface_ && e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) surface_->resized();
      return false;
    case SDL_RENDER_TARGETS_RESET:
    case SDL_RENDER_DEVICE_RESET:  // the textures' contents are lost
      waiter_.pacer().invalidate();
      composer_.invalidate();
      key_view_.forget_textures();
      bar_view_.forget_textures();
      return false;
    default:
      return false;
  }
}

bool SdlHost::window_key(const SDL_KeyboardEvent& k) {
  SDL_Keycode key = k.keysym.sym;
  bool alt = k.keysym.mod & KMOD_ALT;
  if (key == SDLK_F11 || (alt && (key == SDLK_RETURN || key == SDLK_KP_ENTER))) {
    if (!k.repeat) set_fullscreen(!fullscreen_);
    return true;
  }
  if ((k.keysym.mod & KMOD_CTRL) && key == SDLK_c) quit();
  if (key == SDLK_F2) {
    if (!k.repeat) set_muted(!muted_);
    return true;
  }
  if (key == SDLK_F3) {
    if (!k.repeat) set_code_shown(!code_view_.shown());
    return true;
  }
  return false;
}

bool SdlHost::key_down(pc::Machine& machine, const SDL_KeyboardEvent& k) {
  if (window_key(k)) return false;
  SDL_Keycode key = k.keysym.sym;
  // The window's keys for the named keys; characters arrive as text input instead.
  static constexpr std::pair<SDL_Keycode, host::Key> kKeys[] = {
      {SDLK_ESCAPE, host::Key::esc},     {SDLK_RETURN, host::Key::enter},
      {SDLK_KP_ENTER, host::Key::enter}, {SDLK_BACKSPACE, host::Key::backspace},
      {SDLK_TAB, host::Key::tab},        {SDLK_LEFT, host::Key::left},
      {SDLK_RIGHT, host::Key::right},    {SDLK_UP, host::Key::up},
      {SDLK_DOWN, host::Key::down},      {SDLK_HOME, host::Key::home},
      {SDLK_END, host::Key::end},        {SDLK_DELETE, host::Key::del},
  };
  for (auto [sdl_key, named] : kKeys) {
    if (sdl_key != key) continue;
    push_key(machine, host::keystroke(named));
    return true;
  }
  return false;
}

void SdlHost::set_fullscreen(bool on) {
  if (on == fullscreen_) return;
  if (has_window_manager(window_)) {
    SDL_SetWindowFullscreen(window_, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
  } else if (on) {
    SDL_GetWindowPosition(window_, &windowed_.x, &windowed_.y);
    SDL_GetWindowSize(window_, &windowed_.w, &windowed_.h);
    SDL_Rect display{0, 0, host::kFrameWidth, host::kFrameHeight};
    SDL_GetDisplayBounds(std::max(0, SDL_GetWindowDisplayIndex(window_)), &display);
    SDL_SetWindowBordered(window_, SDL_FALSE);
    SDL_SetWindowPosition(window_, display.x, display.y);
    SDL_SetWindowSize(window_, display.w, display.h);
    SDL_RaiseWindow(window_);
  } else {
    SDL_SetWindowBordered(window_, SDL_TRUE);
    SDL_SetWindowSize(window_, windowed_.w, windowed_.h);
    SDL_SetWindowPosition(window_, windowed_.x, windowed_.y);
  }
  fullscreen_ = on;
  waiter_.pacer().invalidate();
}

void SdlHost::show_frame(pc::Machine& machine) {
  // The player's bar is laid out and looked at only while a lesson is in the player.
  std::optional<host::PlayerBar> player;
  PlayerBarView::Look look;
  if (session_.lesson_open()) {
    player = bar();
    look = bar_look(*player);
  }
  if (surface_) {
    std::optional<CodeScene> code;
    if (code_view_.shown()) {
      const SDL_Rect box = code_box();
      code.emplace(
          CodeScene{box, &code_view_.pixels(box.w, box.h, host::code_column_scale(box.h), now_us()),
                    code_view_.made()});
    }
    std::optional<BarScene> scene;
    if (player) scene.emplace(BarScene{*player, bar_view_, look});
    surface_->present(machine, layout(), key_view_, scene ? &*scene : nullptr,
                      code ? &*code : nullptr);
    return;
  }
  host::FrameRect r = composer_.update(machine);
  // A lesson shows its frame at every turn of the player: drawn again only when the
  // picture, the bar or the code panel changed.
  const bool code_changed = code_view_.shown() && code_view_.changed(now_us());
  if (player && r.empty() && look == drawn_look_ && !code_changed) return;
  drawn_look_ = look;
  if (!r.empty()) {
    SDL_Rect area{r.x, r.y, r.width, r.height};
    const uint32_t* first = composer_.frame().data() + r.y * host::kFrameWidth + r.x;
    SDL_UpdateTexture(texture_, &area, first, host::kFrameWidth * 4);
  }
  draw(player ? &*player : nullptr);
}

// Sharp bilinear: the picture enlarged by the whole factor with plain pixel copies into
// `scaled_`, then that drawn into the viewport with linear filtering. A viewport of exactly
// the whole factor needs no second step.
void SdlHost::draw(const host::PlayerBar* player) {
  const host::KeyLayout l = layout();
  const host::Viewport& v = l.picture;
  SDL_SetRenderTarget(renderer_, nullptr);
  SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
  SDL_RenderClear(renderer_);
  SDL_Rect into{v.x, v.y, v.width, v.height};
  SDL_SetTextureScaleMode(texture_, SDL_ScaleModeNearest);
  bool exact = v.width == host::kFrameWidth * v.whole_factor;
  if (!exact && ensure_scaled(v.whole_factor)) {
    SDL_SetRenderTarget(renderer_, scaled_);
    SDL_RenderCopy(renderer_, texture_, nullptr, nullptr);
    SDL_SetRenderTarget(renderer_, nullptr);
    SDL_RenderCopy(renderer_, scaled_, nullptr, &into);
  } else {
    SDL_RenderCopy(renderer_, texture_, nullptr, &into);
  }
  key_view_.draw(renderer_, l);
  if (code_view_.shown()) {
    const SDL_Rect box = code_box();
    code_view_.draw(renderer_, box, host::code_column_scale(box.h), now_us());
  }
  if (player) bar_view_.draw(renderer_, *player, drawn_look_);
  SDL_RenderPresent(renderer_);
}

bool SdlHost::ensure_scaled(int factor) {
  if (scaled_ && scaled_factor_ == factor) return true;
  if (scaled_) SDL_DestroyTexture(scaled_);
  scaled_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGB888, SDL_TEXTUREACCESS_TARGET,
                              host::kFrameWidth * factor, host::kFrameHeight * factor);
  scaled_factor_ = factor;
  if (scaled_) SDL_SetTextureScaleMode(scaled_, SDL_ScaleModeLinear);
  return scaled_ != nullptr;
}

}  // namespace sdl
