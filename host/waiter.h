// How a host on a real clock spends the program's waits, one rule for every such host (the
// window, the page, a new one made from the template), so that an idle program costs next
// to nothing and input still reaches it at once.
//
// The program polls in loops. A poll that brings input returns at once: the program answers
// it, and the frame shows the answer. A mouse poll that finds nothing new sleeps until input
// arrives, a frame has to be shown or a held click let go, or else to a frame boundary two
// display frames on (an idle program wakes about 20 times a second); the keyboard check that
// follows it in the same loop does not wait again. A wait for a key sleeps the same way, at
// most 100 ms at a time; a retrace read sleeps to the next change of the retrace bit as the
// program would read it; a delay lasts what it asks, input or not (taken in on the way).
// No sleep lasts longer than 100 ms, so that a stop signal is seen within that time.
//
// A host fills in the hooks: take what input there is, show a frame, and sleep until a
// moment or until input arrives. The waiter keeps the click rule the host passes presses and
// releases through, and the pacer that says when a frame is due.
#pragma once

#include <cstdint>

#include "host/click_stretcher.h"
#include "host/frame_pacer.h"
#include "pc/host.h"
#include "pc/machine.h"

namespace host {

class Waiter {
 public:
  // What a host gives the waiter. The host's clock is the machine's (Host::now_us).
  class Hooks {
   public:
    // Takes what input there is into the machine: pointer moves and keys straight into it,
    // presses and releases through the waiter's clicks(); true when any came in. A host
    // that is asked to stop (a stop signal, its window closed) throws host::Stop here.
    virtual bool take_input(pc::Machine& machine) = 0;
    // Shows the machine's picture: the pacer found a frame due.
    virtual void show_frame(pc::Machine& machine) = 0;
    // Sleeps from `now_us` until `wake_us` (rounded up to whole milliseconds is fine, never
    // ending before it) or until input arrives, whichever comes first, and leaves that input
    // for take_input. `wake_us == now_us` asks for a turn of the platform only.
    virtual void sleep_until(uint64_t now_us, uint64_t wake_us) = 0;

   protected:
    ~Hooks() = default;
  };

  // When the platform gets its turn: only when the program waits, or also at least once a
  // display frame from a busy program (a browser paints and takes input only in its turns).
  enum class Turns { when_waiting, every_frame };

  static constexpr uint64_t kLongestSleepUs = 100000;

  explicit Waiter(Hooks& hooks, Turns turns = Turns::when_waiting) : hooks_(hooks), turns_(turns) {}
  Waiter(const Waiter&) = delete;
  Waiter& operator=(const Waiter&) = delete;

  // The host's Host::service and Host::delay.
  void service(pc::Machine& machine, Service what);
  void delay(pc::Machine& machine, int ms);

  // The click rule every press and release goes through.
  ClickStretcher& clicks() { return clicks_; }
  // When a frame is due; invalidate() it when the host's picture was lost (a window exposed,
  // resized, its look changed).
  FramePacer& pacer() { return pacer_; }

 private:
  // Takes the input and shows a due frame; true when input came in (the frame then waits
  // for the program's answer to it).
  bool pump(pc::Machine& machine);
  // Pumps and sleeps until `deadline_us`, input, or a frame that has to be shown, whichever
  // comes first; returns early only for input.
  void wait_until(pc::Machine& machine, uint64_t deadline_us);
  // Notes when the platform had its turn.
  void slept(pc::Machine& machine);

  Hooks& hooks_;
  const Turns turns_;
  ClickStretcher clicks_;
  FramePacer pacer_;
  bool skip_key_check_ = false;  // the mouse poll just before waited for this loop
  uint64_t last_sleep_us_ = 0;   // when the platform last had its turn (Turns::every_frame)
};

}  // namespace host
