// The headless host: a virtual clock that moves only through the program's own waits,
// scripted input, PNG shots, raw dumps and an event log. A session of minutes runs in
// well under a second, the same way every time.
//
// Time: delay(n) advances n ms, a mouse status read 1 ms, a retrace read 0.1 ms, a
// keyboard check 0.01 ms, and a wait for a key jumps to the next scripted event. When the
// script is done and the grace time has passed too, the host stops the program (code 3).
// Presses and releases reach the program through the same click rule as in the window.
#pragma once

#include <cstdint>
#include <cstdio>
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "host/click_stretcher.h"
#include "host/lesson/movie.h"
#include "hosts/headless/script.h"
#include "pc/host.h"

namespace headless {

constexpr int kStoppedByHarness = 3;
// An output (a shot, dump or dac, the log, the GIF, the WAV, the recording) could not be
// written.
constexpr int kOutputFailed = 4;
// Stopped by SIGINT, SIGTERM or SIGHUP: 128 plus the signal's number, as shells report it.
constexpr int kStoppedBySignal = 128;

// An event the machine reported, with the virtual time it came at.
struct LoggedEvent {
  uint64_t ms = 0;
  host::Event event;
  uint64_t us = 0;  // the same moment, to the microsecond
};

class HeadlessHost : public host::Host {
 public:
  HeadlessHost() = default;

  // Schedules a script's commands from the present moment on, after those already queued.
  void add_script(const std::string& text);
  void set_grace_ms(int ms) { grace_us_ = static_cast<uint64_t>(ms) * 1000; }
  // Where the event log goes, a line at a time (nullptr: nowhere).
  void set_log(std::FILE* log) { log_ = log; }
  // Where the script's shots and dumps named by a relative path go, and every picture of a
  // lesson ("" = the current directory).
  void set_output_dir(std::string dir) { output_dir_ = std::move(dir); }
  // Notes the script's pictures in the movie the machine's tape records, for --record.
  void set_recorder(host::MovieRecorder* recorder) { recorder_ = recorder; }
  // A movie plays: the input comes from its answers, the clock follows its lines (the
  // player sets it forward), and the player ends the session, not the grace time.
  void set_playing() { playing_ = true; }
  // The program tells the line of the list's code it is on (events::Code).
  void set_code_shown(bool shown) { code_shown_ = shown; }
  // Writes a picture of the screen (`command`: shot, dump or dac) as the script's do. A
  // script's `file` is a path, as its writer wants it; a lesson, written by anyone, writes
  // only a plain file name (host::is_plain_file_name) in the output folder: any other is
  // refused (exit 2) and nothing is written.
  enum class PictureOf { script, lesson };
  void take_picture(pc::Machine& machine, const std::string& command, const std::string& file,
                    PictureOf whose = PictureOf::script);
  // Calls `sample` with the machine as shown at every multiple of `period_us` of virtual
  // time, for pictures of the session as it goes.
  void set_sampler(uint64_t period_us, std::function<void(pc::Machine&, uint64_t)> sample) {
    period_us_ = period_us;
    next_sample_us_ = 0;
    sample_ = std::move(sample);
  }
  // Looked at as virtual time goes on: a message stops the run there (exit 4), for an
  // output that failed or can no longer be made.
  void set_output_check(std::function<std::string(uint64_t now_us)> check) {
    output_check_ = std::move(check);
  }
  const std::vector<LoggedEvent>& events() const { return events_; }
  void clear_events() { events_.clear(); }
  bool script_done() const { return next_ == schedule_.size(); }
  // When the last scripted command's time has passed.
  uint64_t script_end_us() const { return script_end_us_; }

  uint64_t now_us() const override { return now_us_; }
  void service(pc::Machine& machine, host::Service what) override;
  void delay(pc::Machine& machine, int ms) override;
  void event(const host::Event& event, uint64_t at_us) override;
  void console(std::string_view utf8) override;
  bool wants_code() const override { return code_shown_; }

  // Lets virtual time run to `t` (or to the stop), doing what falls due on the way.
  void advance_to(pc::Machine& machine, uint64_t t);

 private:
  std::string output_path(const std::string& file, PictureOf whose) const;

  void run_due(pc::Machine& machine);
  void perform(pc::Machine& machine, const Event& e);
  uint64_t deadline_us() const { return script_end_us_ + grace_us_; }

  std::vector<Event> schedule_;
  size_t next_ = 0;
  uint64_t script_end_us_ = 0;
  uint64_t grace_us_ = 2000 * 1000;
  uint64_t now_us_ = 0;
  std::FILE* log_ = nullptr;
  std::string output_dir_;
  std::vector<LoggedEvent> events_;
  host::MovieRecorder* recorder_ = nullptr;
  bool playing_ = false;
  bool code_shown_ = false;
  host::ClickStretcher clicks_;
  uint64_t period_us_ = 0;
  uint64_t next_sample_us_ = 0;
  std::function<void(pc::Machine&, uint64_t)> sample_;
  std::function<std::string(uint64_t)> output_check_;
};

}  // namespace headless
