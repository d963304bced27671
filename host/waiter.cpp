#include "host/waiter.h"

#include <algorithm>
#include <utility>

namespace host {

namespace {

uint64_t now_of(pc::Machine& machine) { return machine.host().now_us(); }

// Where an idle mouse poll's sleep ends: on a frame boundary, three frames on at most.
uint64_t idle_poll_deadline(uint64_t now_us) {
  return now_us + pc::us_to_next_frame(now_us) + 2 * kDisplayFrameUs;
}

}  // namespace

void Waiter::service(pc::Machine& machine, Service what) {
  const uint64_t now = now_of(machine);
  switch (what) {
    case Service::mouse_status:
      if (!pump(machine)) {
        wait_until(machine, idle_poll_deadline(now));
        skip_key_check_ = true;
      }
      clicks_.before_read(machine.mouse, now_of(machine));
      return;
    case Service::keyboard_check:
      // Read right after the mouse in the same loop (that wait served both), or between the
      // program's own delays: it never waits, but a busy program still gives the platform
      // its turn when it needs one.
      if (std::exchange(skip_key_check_, false) || pump(machine)) return;
      if (turns_ == Turns::every_frame && now - last_sleep_us_ > kDisplayFrameUs)
        wait_until(machine, now);
      return;
    case Service::keyboard_wait:
      wait_until(machine, now + kLongestSleepUs);
      return;
    case Service::retrace_read:
      // A wake a little late still shows the retrace (the screen keeps it for the first read
      // of the frame), and the read after that one shows its end at once.
      skip_key_check_ = false;
      wait_until(machine, machine.vga.status_changes_at(now));
      return;
  }
}

void Waiter::delay(pc::Machine& machine, int ms) {
  skip_key_check_ = false;
  clicks_.program_waited(machine.mouse);
  const uint64_t until = now_of(machine) + static_cast<uint64_t>(ms) * 1000;
  while (now_of(machine) < until) wait_until(machine, until);
}

bool Waiter::pump(pc::Machine& machine) {
  bool input = hooks_.take_input(machine);
  input |= clicks_.apply_due(machine.mouse, now_of(machine));
  if (!input && pacer_.due(machine, now_of(machine))) hooks_.show_frame(machine);
  return input;
}

void Waiter::wait_until(pc::Machine& machine, uint64_t deadline_us) {
  for (;;) {
    if (pump(machine)) return;
    const uint64_t now = now_of(machine);
    if (now >= deadline_us) {
      if (turns_ == Turns::every_frame && now - last_sleep_us_ > kDisplayFrameUs) {
        hooks_.sleep_until(now, now);
        slept(machine);
      }
      return;
    }
    const uint64_t wake = std::min({deadline_us, now + kLongestSleepUs,
                                    clicks_.next_release_us(now), pacer_.next_due_us(machine)});
    if (wake <= now) continue;
    hooks_.sleep_until(now, wake);
    slept(machine);
  }
}

void Waiter::slept(pc::Machine& machine) {
  if (turns_ == Turns::every_frame) last_sleep_us_ = now_of(machine);
}

}  // namespace host
