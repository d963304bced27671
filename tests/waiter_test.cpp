// The real-time hosts' waits, on a clock of the test's: how long each of the program's waits
// sleeps, what ends a sleep early, and when a busy program still gives the platform a turn.
#include "host/waiter.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "pc/machine.h"

namespace {

using host::Service;
using host::Waiter;

// A host whose clock moves only through its sleeps (cut short by the next input) and the
// program's own work; it writes down what the waiter asked of it.
class ClockHost : public host::Host, private Waiter::Hooks {
 public:
  struct Input {
    uint64_t at_us;
    char what;  // 'm' the pointer moves, 'p' a press, 'r' a release
  };

  explicit ClockHost(Waiter::Turns turns) : waiter_(*this, turns) {}

  uint64_t now_us() const override { return now_; }
  void service(pc::Machine& machine, Service what) override { waiter_.service(machine, what); }
  void delay(pc::Machine& machine, int ms) override { waiter_.delay(machine, ms); }
  // The program works for `us` without calling a service.
  void busy(uint64_t us) { now_ += us; }

  std::vector<Input> inputs;  // in time order
  std::string log;            // "frame T", "sleep T-W", "woken T", "turn T"
  int looks = 0;              // how many times the waiter looked for input

 private:
  bool take_input(pc::Machine& machine) override {
    ++looks;
    bool any = false;
    for (; next_ < inputs.size() && inputs[next_].at_us <= now_; ++next_, any = true) {
      const char what = inputs[next_].what;
      if (what == 'm') machine.mouse.pointer_moved(100 + static_cast<int>(next_), 100);
      if (what == 'p') waiter_.clicks().press(machine.mouse, pc::MouseButton::left, now_);
      if (what == 'r') waiter_.clicks().release(machine.mouse, pc::MouseButton::left, now_);
    }
    return any;
  }
  void show_frame(pc::Machine&) override { note("frame " + std::to_string(now_)); }
  void sleep_until(uint64_t now_us, uint64_t wake_us) override {
    EXPECT_EQ(now_us, now_);
    EXPECT_GE(wake_us, now_us);
    if (wake_us == now_us) return note("turn " + std::to_string(now_));
    note("sleep " + std::to_string(now_) + "-" + std::to_string(wake_us));
    const uint64_t input = next_ < inputs.size() ? inputs[next_].at_us : UINT64_MAX;
    now_ = std::min(wake_us, std::max(now_, input));
    if (now_ < wake_us) note("woken " + std::to_string(now_));
  }
  void note(const std::string& what) { log += (log.empty() ? "" : ", ") + what; }

  Waiter waiter_;
  uint64_t now_ = 0;
  size_t next_ = 0;
};

// Frames start at 0, 16667, 33334, 50000 us; a display frame is 16666 us.
TEST(Waiter, EachWaitSleepsUntilItsDeadlineInputAFrameOrARelease) {
  struct Case {
    const char* name;
    std::vector<ClockHost::Input> inputs;
    std::function<void(ClockHost&, pc::Machine&)> program;
    const char* log;
    uint64_t ends_at_us;
  };
  const Case cases[] = {
      {"an idle mouse poll sleeps to a frame boundary two frames on, and the keyboard check "
       "of the same loop does not wait again",
       {},
       [](ClockHost& h, pc::Machine& m) {
         h.service(m, Service::mouse_status);
         const int looks = h.looks;
         h.service(m, Service::keyboard_check);
         EXPECT_EQ(h.looks, looks) << "the keyboard check looked again";
       },
       "frame 0, sleep 0-33332",
       33332},
      {"input is answered before a frame is shown: the next poll's frame shows the answer",
       {{20000, 'm'}},
       [](ClockHost& h, pc::Machine& m) {
         h.service(m, Service::mouse_status);
         m.mouse.pointer_moved(300, 300);  // the program's answer
         h.service(m, Service::mouse_status);
       },
       "frame 0, sleep 0-33332, woken 20000, frame 20000, sleep 20000-66666",
       66666},
      {"input ends the sleep at once; the picture it changed is shown a display frame after "
       "the last one, and the next poll sleeps on",
       {{10000, 'm'}},
       [](ClockHost& h, pc::Machine& m) {
         h.service(m, Service::mouse_status);
         h.service(m, Service::mouse_status);
       },
       "frame 0, sleep 0-33332, woken 10000, sleep 10000-16666, frame 16666, sleep 16666-49999",
       49999},
      {"a delay lasts what it asks, input or not",
       {{10000, 'm'}},
       [](ClockHost& h, pc::Machine& m) { h.delay(m, 50); },
       "frame 0, sleep 0-50000, woken 10000, sleep 10000-16666, frame 16666, sleep 16666-50000",
       50000},
      {"a wait for a key sleeps 100 ms at a time",
       {},
       [](ClockHost& h, pc::Machine& m) { h.service(m, Service::keyboard_wait); },
       "frame 0, sleep 0-100000",
       100000},
      {"a retrace read sleeps to the next change of the retrace bit",
       {},
       [](ClockHost& h, pc::Machine& m) {
         h.busy(5000);
         m.vga.read_status(h.now_us());  // no retrace: the next comes with the next frame
         h.service(m, Service::retrace_read);
       },
       "frame 5000, sleep 5000-16667",
       16667},
      {"a quick click's held-back release wakes the sleep when it falls due",
       {{0, 'p'}, {0, 'r'}},
       [](ClockHost& h, pc::Machine& m) {
         h.service(m, Service::keyboard_wait);  // the click comes in: no sleep
         m.mouse.status();
         m.mouse.status();
         h.service(m, Service::keyboard_wait);
         EXPECT_EQ(m.mouse.status().buttons & 1, 0) << "the release passed on";
       },
       "frame 0, sleep 0-30000",
       30000},
      {"a press read once and then waited over by a delay is let go during the delay",
       {{0, 'p'}, {0, 'r'}},
       [](ClockHost& h, pc::Machine& m) {
         h.service(m, Service::keyboard_wait);
         EXPECT_EQ(m.mouse.status().buttons & 1, 1);
         h.delay(m, 100);
         EXPECT_EQ(m.mouse.status().buttons & 1, 0) << "the release passed on";
       },
       "frame 0, sleep 0-30000, sleep 30000-100000",
       100000},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ClockHost host(Waiter::Turns::when_waiting);
    pc::Machine machine(host);
    host.inputs = c.inputs;
    c.program(host, machine);
    EXPECT_EQ(host.log, c.log);
    EXPECT_EQ(host.now_us(), c.ends_at_us);
  }
}

// A program that computes and only checks the keyboard or reads the retrace bit, whose
// every read sees a change, never sleeps; the page's waiter still gives the browser a turn
// (a sleep of no length) once a display frame, and only then.
TEST(Waiter, ABusyProgramGivesThePageATurnOnceAFrame) {
  struct Case {
    const char* name;
    std::function<void(ClockHost&, pc::Machine&)> step;
    const char* every_frame;
    const char* when_waiting;
    uint64_t ends_at_us;
  };
  const Case cases[] = {
      {"keyboard checks",
       [](ClockHost& h, pc::Machine& m) {
         h.busy(5000);
         h.service(m, Service::keyboard_check);
       },
       "frame 5000, turn 20000, turn 40000", "frame 5000", 40000},
      {"retrace reads, each at a change of the bit",
       [](ClockHost& h, pc::Machine& m) {
         const uint64_t t = h.now_us();
         h.busy(pc::in_retrace(t) ? 1000 : pc::us_to_next_frame(t) + 100);
         m.in_port(pc::kPortInputStatus);
       },
       "frame 1000, turn 16767, turn 33434, turn 51100", "frame 1000", 66767},
  };
  for (const Case& c : cases) {
    for (Waiter::Turns turns : {Waiter::Turns::when_waiting, Waiter::Turns::every_frame}) {
      const bool every_frame = turns == Waiter::Turns::every_frame;
      SCOPED_TRACE(std::string(c.name) + (every_frame ? ", every frame" : ", when waiting"));
      ClockHost host(turns);
      pc::Machine machine(host);
      for (int i = 0; i < 8; ++i) c.step(host, machine);
      EXPECT_EQ(host.log, every_frame ? c.every_frame : c.when_waiting);
      EXPECT_EQ(host.now_us(), c.ends_at_us);
    }
  }
}

}  // namespace
