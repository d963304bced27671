#include "pc/machine.h"

#include <array>
#include <cstdio>
#include <cstdlib>
#include <utility>

#include "pc/fonts.h"

namespace pc {

namespace {
constexpr int64_t kDayMs = 24LL * 3600 * 1000;
}  // namespace

namespace detail {
Machine* g_current = nullptr;

// A program service called with no machine under it: a fault of ours.
void no_machine_bound() {
  std::fputs("no machine is bound: a host binds one before the program runs\n", stderr);
  std::abort();
}
}  // namespace detail

void bind(Machine* machine) { detail::g_current = machine; }
Machine* bound() { return detail::g_current; }

Machine::Machine(host::Host& host) : host_(host) {}

Machine::~Machine() {
  if (detail::g_current == this) detail::g_current = nullptr;
}

Answer Machine::pass(Read read, std::array<int, 4> value) {
  Answer a{read, value, now_us()};
  if (tape_) tape_->pass(a);
  return a;
}

// A host sleeps to the next change of the retrace bit; the read is answered at that change.
uint8_t Machine::in_port(uint16_t port) {
  const uint64_t change_us = vga.status_changes_at(now_us());
  host_.service(*this, host::Service::retrace_read);
  clock_.waited(change_us, host_.now_us(), host_.speaker_slack_us());
  const uint8_t value = port == kPortInputStatus ? vga.read_status(now_us()) : 0xFF;
  return static_cast<uint8_t>(pass(Read::port, {value}).value[0]);
}

MouseStatus Machine::mouse_status() {
  host_.service(*this, host::Service::mouse_status);
  const MouseStatus s = mouse.status();
  const Answer a = pass(Read::mouse, {s.buttons, s.x, s.y});
  // A replay puts the pointer where the program saw it, for the pictures of the session.
  if (tape_ && tape_->plays()) mouse.pointer_moved(a.value[1], a.value[2]);
  return {a.value[0], a.value[1], a.value[2]};
}

void Machine::mouse_reset() {
  mouse.reset();
  report(host::events::CursorShape{"default"});
  log_range();
}

void Machine::mouse_horizontal_range(int min_x, int max_x) {
  mouse.set_horizontal_range(min_x, max_x);
  log_range();
}

void Machine::mouse_vertical_range(int min_y, int max_y) {
  mouse.set_vertical_range(min_y, max_y);
  log_range();
}

void Machine::mouse_shape(const CursorShape& shape, int hot_x, int hot_y, std::string_view name) {
  mouse.set_shape(shape, hot_x, hot_y);
  std::string shown = !name.empty()           ? std::string(name)
                      : shape == kDriverArrow ? "default"
                                              : "custom";
  report(host::events::CursorShape{std::move(shown)});
}

void Machine::report(const host::Event& event) {
  const uint64_t at_us = now_us();
  off_the_clock([&] { host_.event(event, at_us); });
}

void Machine::log_range() {
  report(host::events::MouseRange{mouse.min_x(), mouse.max_x(), mouse.min_y(), mouse.max_y()});
}

bool Machine::key_waiting() {
  host_.service(*this, host::Service::keyboard_check);
  return pass(Read::key_check, {keyboard.has_key() ? 1 : 0}).value[0] != 0;
}

uint8_t Machine::read_key() {
  if (tape_ && tape_->plays()) {
    host_.service(*this, host::Service::keyboard_wait);
    // A host may stop playing in that wait (a lesson taken over): a key is then waited for.
    if (tape_->plays()) return static_cast<uint8_t>(pass(Read::key, {}).value[0]);
  }
  while (!keyboard.has_key()) host_.service(*this, host::Service::keyboard_wait);
  return static_cast<uint8_t>(pass(Read::key, {keyboard.read()}).value[0]);
}

// The delay ends at the machine's moment it means, however late the host wakes.
void Machine::delay_ms(int ms) {
  if (ms <= 0) return;
  const uint64_t end_us = now_us() + static_cast<uint64_t>(ms) * 1000;
  host_.delay(*this, clock_.delay_ms(end_us, host_.now_us()));
  clock_.waited(end_us, host_.now_us(), host_.speaker_slack_us());
  pass(Read::delay, {});
}

void Machine::sound(int freq_hz) {
  if (freq_hz < 0) freq_hz = 0;
  if (freq_hz == speaker_hz_) return;
  speaker_hz_ = freq_hz;
  const uint64_t at_us = now_us();
  off_the_clock([&] { host_.speaker(freq_hz, at_us); });
  if (freq_hz)
    report(host::events::Tone{freq_hz});
  else
    report(host::events::Silence{});
}

TimeOfDay Machine::time_of_day() {
  int64_t ms = (static_cast<int64_t>(now_ms()) + time_of_day_offset_ms_) % kDayMs;
  if (ms < 0) ms += kDayMs;
  TimeOfDay t;
  t.hour = static_cast<int>(ms / 3600000);
  t.minute = static_cast<int>(ms / 60000 % 60);
  t.second = static_cast<int>(ms / 1000 % 60);
  t.hundredth = static_cast<int>(ms / 10 % 100);
  const Answer a = pass(Read::time_of_day, {t.hour, t.minute, t.second, t.hundredth});
  return {a.value[0], a.value[1], a.value[2], a.value[3]};
}

void Machine::set_time_of_day(int hour, int minute, int second) {
  int64_t wanted = ((hour * 60LL + minute) * 60 + second) * 1000;
  time_of_day_offset_ms_ = wanted - static_cast<int64_t>(now_ms());
}

void Machine::set_mode(VideoMode mode) {
  bool changed = mode != mode_;
  mode_ = mode;
  buttons.clear();  // the screen they were on is gone
  if (mode == VideoMode::graphics) {
    vga.enter_graphics_mode();
  } else {
    text.clear();
  }
  // Every entry into graphics is worth a line (it ends a fade); text mode only once.
  if (mode == VideoMode::graphics || changed)
    report(host::events::Mode{mode == VideoMode::graphics});
}

void Machine::write_stdout(std::string_view bytes) {
  text.write(bytes);
  // The real terminal speaks UTF-8; the program's text is code page 437.
  std::string utf8;
  for (char c : bytes) utf8 += fonts::utf8_from_cp437(static_cast<unsigned char>(c));
  if (!utf8.empty()) terminal_line_open_ = utf8.back() != '\n';
  off_the_clock([&] { host_.console(utf8); });
}

void Machine::end_terminal_line() {
  if (!terminal_line_open_) return;
  terminal_line_open_ = false;
  off_the_clock([&] { host_.console("\n"); });
}

size_t Machine::next_state_slot() {
  static size_t slots = 0;
  return slots++;
}

void Machine::end_run() {
  std::map<std::string, std::function<void()>> cleanups;
  cleanups.swap(at_end_);
  for (auto& [name, cleanup] : cleanups) cleanup();
}

}  // namespace pc
