// The emulated PC the program runs on: VGA, mouse driver, keyboard, speaker, clock and
// text screen, owned by one object. Every service the program waits with goes through
// the host, so a window stays responsive and a test clock can run virtually.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "pc/button_table.h"
#include "pc/disk.h"
#include "pc/host.h"
#include "pc/keyboard.h"
#include "pc/machine_clock.h"
#include "pc/mouse_driver.h"
#include "pc/tape.h"
#include "pc/text_screen.h"
#include "pc/vga.h"

namespace pc {

enum class VideoMode { graphics, text };

struct TimeOfDay {
  int hour = 0, minute = 0, second = 0, hundredth = 0;
};

class Machine {
 public:
  explicit Machine(host::Host& host);
  // A machine that goes while it is bound is unbound: nothing reaches it afterwards (a
  // button destroyed later takes itself out of no table).
  ~Machine();
  Machine(const Machine&) = delete;
  Machine& operator=(const Machine&) = delete;

  Vga vga;
  MouseDriver mouse;
  Keyboard keyboard;
  TextScreen text;
  ButtonTable buttons;  // where the program's buttons are, as its toolkit says
  Disk disk;            // set by the host before the program runs

  host::Host& host() { return host_; }

  // Ports (3C8h, 3C9h write; 3DAh read).
  void out_port(uint16_t port, uint8_t value) { vga.write_port(port, value); }
  uint8_t in_port(uint16_t port);

  // Mouse driver functions with the host's pump and the event log.
  MouseStatus mouse_status();
  void mouse_reset();
  void mouse_horizontal_range(int min_x, int max_x);
  void mouse_vertical_range(int min_y, int max_y);
  // `name` names the shape in the event log ("cursor-shape NAME"); the driver's own arrow
  // is "default", an unnamed other shape "custom".
  void mouse_shape(const CursorShape& shape, int hot_x, int hot_y, std::string_view name = {});

  bool key_waiting();
  uint8_t read_key();  // waits for a key

  void delay_ms(int ms);
  void sound(int freq_hz);
  void nosound() { sound(0); }
  int speaker_hz() const { return speaker_hz_; }

  // The machine's time: the moment the program meant where it waited (see MachineClock).
  uint64_t now_us() const { return clock_.now_us(host_.now_us()); }
  uint64_t now_ms() const { return now_us() / 1000; }
  // The time of day as the program reads it (through the tape when there is one).
  TimeOfDay time_of_day();
  void set_time_of_day(int hour, int minute, int second);

  void set_mode(VideoMode mode);
  VideoMode mode() const { return mode_; }
  // Text for the standard output: shown on the text screen and handed to the host (as
  // UTF-8) for the terminal the program was started from.
  void write_stdout(std::string_view bytes);
  // Ends the terminal's last line when the program's text left it open, so that the shell's
  // prompt starts on a line of its own; the text screen is left as it is.
  void end_terminal_line();

  // Cleanups the program's services register (deleting their files), one for each name,
  // run once by end_run however the program ended.
  void at_end(const std::string& name, std::function<void()> cleanup) {
    at_end_[name] = std::move(cleanup);
  }
  void end_run();

  // Tells the host of an event at the machine's moment (see off_the_clock).
  void report(const host::Event& event);
  // Whether the host wants to hear which line of the list's code the program is on.
  bool wants_code() const { return host_.wants_code(); }

  // Every answer the program gets goes through `tape` (nullptr: none).
  void set_tape(Tape* tape) { tape_ = tape; }

  // State the services above keep for this run (the drawing state, the generator, the
  // screen pieces, the event loops' memory, the language), one object of each type, made
  // on first use: a fresh machine starts these afresh. The program's own globals (the list
  // kind, the lists, the popup count, the clock) are not kept here and live on past it
  // (tests/README.md lists them).
  template <class T>
  T& state() {
    static const size_t slot = next_state_slot();
    if (states_.size() <= slot) states_.resize(slot + 1);
    if (!states_[slot]) states_[slot] = std::make_shared<T>();
    return *static_cast<T*>(states_[slot].get());
  }

 private:
  void log_range();
  // Runs a call into the host that tells it something (a log line to write, a tone to
  // schedule): that is the host's time, not the program's, and the machine's clock stands
  // still through it.
  template <class Call>
  void off_the_clock(Call&& call) {
    const uint64_t before_us = host_.now_us();
    call();
    clock_.hold(host_.now_us() - before_us, host_.speaker_slack_us());
  }

  // Hands an answer to the tape; the answer the program gets.
  Answer pass(Read read, std::array<int, 4> value);

  host::Host& host_;
  MachineClock clock_;
  Tape* tape_ = nullptr;
  int speaker_hz_ = 0;
  VideoMode mode_ = VideoMode::text;
  std::map<std::string, std::function<void()>> at_end_;
  bool terminal_line_open_ = false;  // the last text handed to the terminal ended mid-line
  static size_t next_state_slot();
  std::vector<std::shared_ptr<void>> states_;
  int64_t time_of_day_offset_ms_ = 10LL * 3600 * 1000;  // time of day at clock 0
};

// The machine the program's services talk to. A host binds one before the program runs.
namespace detail {
extern Machine* g_current;
[[noreturn]] void no_machine_bound();
}  // namespace detail
inline Machine& current() {
  if (!detail::g_current) detail::no_machine_bound();
  return *detail::g_current;
}
void bind(Machine* machine);
// The machine bound now, or nullptr.
Machine* bound();

}  // namespace pc
