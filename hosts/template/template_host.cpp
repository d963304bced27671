// A template for a new host on a real clock: copy this file, rename the class, fill in the
// parts marked HOST. The program never knows which host it runs on; a host only has to give
// the emulated PC time, input and a way to be seen and heard. The build compiles this file
// (as a library nothing links) so that it keeps up with the interface; README.md beside it
// says what a new host must pass.
//
// Layers: a host may use the host core (host/*.h) and the emulated PC (pc/); only
// its main() names the program (app/enlaces.h) and its texts (services/textos.h).
//
// The waits are the host core's (host/waiter.h), the same rule the window and the page
// follow: a poll that brings input returns at once, one that finds nothing sleeps until
// input, a frame to show, a held click's release, or the program's own deadline. A host
// fills in its three hooks and nothing else of the timing:
//   take_input   what input there is, into the machine; presses and releases through
//                waiter_.clicks() (never straight to the mouse driver: the click rule is
//                what makes a quick tap seen, the same as in every other host)
//   show_frame   the frame the pacer found due
//   sleep_until  a sleep that ends at the moment or when input arrives, whichever comes
//                first (a sleep that ignores input still works, but answers late)
#include <chrono>
#include <cstdint>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "app/enlaces.h"
#include "host/event_line.h"
#include "host/failure.h"
#include "host/frame.h"
#include "host/keys.h"
#include "host/run_options.h"
#include "host/run_program.h"
#include "host/start_up.h"
#include "host/stop_signals.h"
#include "host/waiter.h"
#include "pc/host.h"
#include "pc/machine.h"
#include "services/textos.h"

namespace example {

class TemplateHost : public host::Host, private host::Waiter::Hooks {
 public:
  TemplateHost() : start_(std::chrono::steady_clock::now()) {}

  // The machine's clock: microseconds since the host started. A test host may run its own
  // virtual clock instead (see headless/), and then has no use for the waiter.
  uint64_t now_us() const override {
    auto since = std::chrono::steady_clock::now() - start_;
    return static_cast<uint64_t>(
        std::chrono::duration_cast<std::chrono::microseconds>(since).count());
  }

  // Every service the program waits with (mouse status, keyboard check and wait, retrace
  // read) and its delay(ms) go to the waiter.
  void service(pc::Machine& machine, host::Service what) override {
    waiter_.service(machine, what);
  }
  void delay(pc::Machine& machine, int ms) override { waiter_.delay(machine, ms); }

  // The speaker's frequency, 0 for silence, from the machine's moment `at_us`. HOST: play
  // it through host::SpeakerOutput (host/speaker_output.h) and a few lines for the sound
  // device, and answer speaker_slack_us with host::SpeakerOutput::kSlackUs; or stay silent
  // (the program keeps its timing either way).
  void speaker(int freq_hz, uint64_t at_us) override {
    (void)freq_hz;
    (void)at_us;
  }

  // One event-log line per event, if the host keeps a log.
  void event(const host::Event& event, uint64_t at_us) override {
    (void)host::event_line(at_us / 1000, event);
  }

  // What the program writes to its standard output (the exit screen), in UTF-8.
  void console(std::string_view utf8) override { (void)utf8; }

 private:
  bool take_input(pc::Machine& machine) override {
    // A stop signal (or the user closing the host) ends the program at once, cleanly.
    if (host::stop_signal()) throw host::Stop{0};
    // HOST: feed input and answer true when there was some, e.g.
    // machine.mouse.pointer_moved(x, y),
    // waiter_.clicks().press(machine.mouse, pc::MouseButton::left, now_us()),
    // machine.keyboard.push(host::keystroke(host::Key::esc)) or {character, 0}.
    (void)machine;
    return false;
  }

  void show_frame(pc::Machine& machine) override {
    host::compose_frame(machine, frame_);  // 640 x 480 pixels, 0xRRGGBB
    // HOST: show frame_ (host::FrameComposer gives only the rectangle that changed).
  }

  void sleep_until(uint64_t now_us, uint64_t wake_us) override {
    // HOST: better, wait on the input source with this timeout.
    std::this_thread::sleep_for(std::chrono::microseconds(wake_us - now_us));
  }

  std::chrono::steady_clock::time_point start_;
  std::vector<uint32_t> frame_;
  host::Waiter waiter_{*this};
};

// HOST: the usage --help prints, in the language asked ("es" or "en").
std::string help_text(std::string_view language) {
  return language == "en" ? "usage: example [--lang CODE] [--data DIR]\n"
                          : "uso: example [--lang CODIGO] [--data DIR]\n";
}

// The start every host on a real disk makes: the command line (the run options every
// program takes, and the host's own: none here), --help and --version, the run's
// directories, the language. A host::Failure thrown on the way is printed by main_of.
int run(int argc, char** argv) {
  constexpr const char* kProgram = "example";  // HOST: the command's name
  host::RunOptions options;
  host::read_options(argc, argv, {kProgram, idioma_conocido}, options);
  if (host::answered_help_or_version(kProgram, options, help_text)) return 0;
  host::RunDirectories dirs = host::prepare_run(kProgram, options, data_file_names(), argv[0]);
  TemplateHost host;
  pc::Machine machine(host);
  // HOST: with a log kept, a host::ScreenWatch on the machine's tape (the recorder inside it
  // when the run is recorded) puts the screen at the program's reads into the log, as in the
  // window (hosts/sdl/main.cpp).
  machine.disk = dirs.disk;
  elegir_idioma(machine, options.language_or_spanish());
  return host::run_program(machine, enlaces_main);
}

}  // namespace example

// The host's main() (here under another name: the build links nothing of this file).
int example_main(int argc, char** argv) {
  host::catch_stop_signals();  // first thing, before any library or file of the run
  return host::main_of("example", [&] { return example::run(argc, argv); });
}
