// The machine's clock against a host that wakes late: what the program times with its
// waits (a tone's length, a pause up to the retrace) lasts what it meant, the lag stays
// within the host's slack, and a host that allows none keeps one clock with the machine.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "pc/host.h"
#include "pc/machine.h"

namespace {

// A host on a clock of its own that wakes `late_us` after every moment it sleeps to, as a
// window's does on a busy computer, and spends `report_us` on every event it is told of
// (writing a log line).
class LateHost : public host::Host {
 public:
  LateHost(uint64_t late_us, uint64_t slack_us, uint64_t report_us = 0)
      : late_us_(late_us), slack_us_(slack_us), report_us_(report_us) {}

  uint64_t now_us() const override { return now_us_; }
  void service(pc::Machine& machine, host::Service what) override {
    if (what == host::Service::retrace_read)
      now_us_ = machine.vga.status_changes_at(now_us_) + late_us_;
  }
  void delay(pc::Machine&, int ms) override { now_us_ += ms * 1000ULL + late_us_; }
  void speaker(int freq_hz, uint64_t at_us) override { changes.push_back({freq_hz, at_us}); }
  uint64_t speaker_slack_us() const override { return slack_us_; }
  void event(const host::Event&, uint64_t) override { now_us_ += report_us_; }

  // The program computing for a while: time passes on the host's clock.
  void compute(uint64_t us) { now_us_ += us; }

  struct Change {
    int hz;
    uint64_t at_us;
  };
  std::vector<Change> changes;

 private:
  uint64_t now_us_ = 1000;
  uint64_t late_us_, slack_us_, report_us_;
};

// One step of the intro: draw, wait for the retrace, draw, then two 50 ms tones.
void intro_step(pc::Machine& m, LateHost& host, int pitch_hz) {
  host.compute(2000);
  while (m.in_port(pc::kPortInputStatus) & pc::kRetraceBit) {
  }
  while (!(m.in_port(pc::kPortInputStatus) & pc::kRetraceBit)) {
  }
  host.compute(3000);
  m.sound(pitch_hz);
  m.delay_ms(50);
  m.sound(500);
  m.delay_ms(50);
  m.nosound();
}

TEST(MachineClock, ALateWakeUpLengthensNoToneAndNoPause) {
  struct Case {
    uint64_t late_us, report_us;
  };
  for (Case c : {Case{0, 0}, Case{700, 0}, Case{4000, 30}, Case{12000, 0}}) {
    LateHost host(c.late_us, 20000, c.report_us);
    pc::Machine m(host);
    for (int step = 0; step < 60; ++step) intro_step(m, host, 300 + 7 * step);
    SCOPED_TRACE(testing::Message() << "late " << c.late_us << " us, reports " << c.report_us);
    ASSERT_EQ(host.changes.size(), 180u);
    for (size_t i = 0; i < host.changes.size(); i += 3) {
      const uint64_t start = host.changes[i].at_us;
      EXPECT_EQ(host.changes[i + 1].at_us - start, 50000u) << "step " << i / 3;
      EXPECT_EQ(host.changes[i + 2].at_us - start, 100000u) << "step " << i / 3;
      // The tone starts as the program drew after the retrace it waited for, on time.
      EXPECT_EQ(start - pc::frame_start_us(pc::frame_of(start)), 3000u) << "step " << i / 3;
    }
    // The lag never adds up: the machine's clock is behind the host's by one wake-up and
    // the rounding of a delay to whole milliseconds.
    EXPECT_LT(host.now_us() - m.now_us(), c.late_us + 1000 + c.report_us * 3);
  }
}

TEST(MachineClock, CatchesUpWithTheHostWhenItFallsBehindMoreThanTheSlack) {
  LateHost host(25000, 20000);
  pc::Machine m(host);
  m.sound(440);
  m.delay_ms(50);
  m.nosound();
  EXPECT_EQ(m.now_us(), host.now_us());
  // The change could not be played earlier than the host woke.
  EXPECT_EQ(host.changes[1].at_us - host.changes[0].at_us, 75000u);
}

TEST(MachineClock, WithoutSlackTheMachineKeepsTheHostsClock) {
  LateHost host(700, 0, 30);
  pc::Machine m(host);
  for (int step = 0; step < 3; ++step) {
    intro_step(m, host, 400);
    EXPECT_EQ(m.now_us(), host.now_us());
  }
  EXPECT_EQ(host.changes[1].at_us - host.changes[0].at_us, 50000u + 700 + 30);
}

TEST(MachineClock, AWaitThatReturnsEarlyForInputLeavesTheClockAsItWas) {
  pc::MachineClock clock;
  clock.waited(10000, 10400, 20000);
  ASSERT_EQ(clock.lag_us(), 400u);
  clock.waited(30000, 29000, 20000);  // woke at 29 ms for input, before the retrace at 30 ms
  EXPECT_EQ(clock.lag_us(), 400u);
  EXPECT_EQ(clock.now_us(29000), 28600u);
  // A delay from there asks the host for whole milliseconds, never ending before the moment.
  EXPECT_EQ(clock.delay_ms(28600 + 50000, 29000), 50);
  EXPECT_EQ(clock.delay_ms(28600 + 50000, 29500), 50);
  EXPECT_EQ(clock.delay_ms(28600 + 50000, 79000), 0);
}

}  // namespace
