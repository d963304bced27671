/*
 * Runs the program against a virtual clock and a queue of scripted events. The program's waits
 * come in through service and delay, which turn them into a target time for advance_to; on the way
 * there it performs due events, lets held-back releases through and takes samples. schedule_ holds
 * the events and next_ marks the first one not yet performed. The session ends from inside these
 * calls by throwing host::Stop with the exit code.
 */
#include "hosts/headless/headless_host.h"

#include <algorithm>
#include <cstdio>
#include <string_view>

#include "host/event_line.h"
#include "host/frame.h"
#include "host/lesson/messages.h"
#include "host/stop_signals.h"
#include "host/virtual_clock.h"
#include "host/words.h"
#include "hosts/headless/open_output.h"
#include "hosts/headless/options.h"
#include "hosts/headless/png_writer.h"
#include "pc/machine.h"

namespace headless {

namespace {
// Stops the program when a stop signal has come, with 128 + its number.
void stop_on_signal() {
  if (int number = host::stop_signal()) throw host::Stop{kStoppedBySignal + number};
}

// The result of fclose counts too, since buffered bytes may fail to reach the file only then.
bool write_bytes(const std::string& path, const uint8_t* data, size_t size) {
  std::FILE* out = open_output_stream(path);
  if (!out) return false;
  const bool written = std::fwrite(data, 1, size, out) == size;
  return std::fclose(out) == 0 && written;
}

}  // namespace

void HeadlessHost::add_script(const std::string& text) {
  // The later of the two times keeps scripts from overlapping: with the clock at 5 s and the
  // queued script ending at 8 s, the new one starts at 8 s.
  uint64_t start = std::max(now_us_, script_end_us_);
  Script s = parse_script(text, start);
  schedule_.insert(schedule_.end(), s.events.begin(), s.events.end());
  script_end_us_ = s.end_us;
}

void HeadlessHost::service(pc::Machine& machine, host::Service what) {
  switch (what) {
    case host::Service::mouse_status:
      advance_to(machine, now_us_ + host::virtual_service_us(what));
      // Comes after the clock has moved, so that input falling due during the read's own time is
      // already in.
      clicks_.before_read(machine.mouse, now_us_);
      break;
    case host::Service::retrace_read:
    case host::Service::keyboard_check:
      advance_to(machine, now_us_ + host::virtual_service_us(what));
      break;
    case host::Service::keyboard_wait:
      if (playing_) break;  // the key comes from the movie, at its line's time
      // With no event left the wait goes straight to the deadline, where advance_to stops the run:
      // a script ending at 10 s with 2 s of grace stops at 12 s.
      advance_to(machine, next_ < schedule_.size() ? std::max(now_us_, schedule_[next_].at_us)
                                                   : deadline_us());
      break;
  }
}

void HeadlessHost::delay(pc::Machine& machine, int ms) {
  clicks_.program_waited(machine.mouse);
  advance_to(machine, now_us_ + static_cast<uint64_t>(ms) * 1000);
}

void HeadlessHost::advance_to(pc::Machine& machine, uint64_t t) {
  stop_on_signal();
  // Scripted events, held-back releases and samples in time order; a sample sees the
  // events of its moment.
  for (;;) {
    // A long stretch of virtual time holds many samples: a stop is looked for at each.
    stop_on_signal();
    // UINT64_MAX stands for nothing due, so an empty queue never wins the comparison.
    const uint64_t event = std::min(next_ < schedule_.size() ? schedule_[next_].at_us : UINT64_MAX,
                                    clicks_.next_release_us(now_us_));
    const uint64_t sample = sample_ ? next_sample_us_ : UINT64_MAX;
    if (std::min(event, sample) > t) break;
    // An event or sample may be dated before the present; the clock then stays where it is and
    // never goes back.
    now_us_ = std::max(now_us_, std::min(event, sample));
    if (event <= sample) {
      run_due(machine);
      clicks_.apply_due(machine.mouse, now_us_);
    } else {
      // The sampler gets the nominal time, not the clock's. With a period of 50 ms, a first
      // advance from 0 to 120 ms samples at 0, 50 and 100 ms. The period must be above zero for
      // the loop to move on.
      sample_(machine, next_sample_us_);
      next_sample_us_ += period_us_;
    }
  }
  now_us_ = std::max(now_us_, t);
  clicks_.apply_due(machine.mouse, now_us_);
  if (output_check_) {
    const std::string failed = output_check_(now_us_);
    if (!failed.empty()) {
      std::fprintf(stderr, "%s: %s\n", kProgram, failed.c_str());
      throw host::Stop{kOutputFailed};
    }
  }
  // Both conditions are needed: an event still queued holds off the stop even past the deadline.
  if (!playing_ && now_us_ >= deadline_us() && script_done()) throw host::Stop{kStoppedByHarness};
}

void HeadlessHost::run_due(pc::Machine& machine) {
  // next_ moves on before the event is performed, so one that throws is not performed twice.
  while (next_ < schedule_.size() && schedule_[next_].at_us <= now_us_)
    perform(machine, schedule_[next_++]);
}

void HeadlessHost::perform(pc::Machine& m, const Event& e) {
  switch (e.action) {
    case Action::move:
      m.mouse.pointer_moved(e.x, e.y);
      break;
    case Action::button:
      if (e.down)
        clicks_.press(m.mouse, e.button, now_us_);
      else
        clicks_.release(m.mouse, e.button, now_us_);
      break;
    case Action::key:
      m.keyboard.push(e.key);
      break;
    case Action::clock:
      m.set_time_of_day(e.hour, e.minute, e.second);
      break;
    case Action::shot:
      take_picture(m, "shot", e.file);
      break;
    case Action::dump:
      take_picture(m, "dump", e.file);
      break;
    case Action::dac:
      take_picture(m, "dac", e.file);
      break;
  }
}

void HeadlessHost::take_picture(pc::Machine& m, const std::string& command, const std::string& file,
                                PictureOf whose) {
  // Checked before any file is opened, so a refused name leaves nothing behind.
  if (whose == PictureOf::lesson && !host::is_plain_file_name(file)) {
    std::fprintf(stderr, "%s: %s\n", kProgram,
                 host::lesson_message::picture_refused(command, file).c_str());
    throw host::Stop{2};
  }
  bool written;
  if (command == "shot") {
    std::vector<uint32_t> rgb;
    host::compose_frame(m, rgb);
    written = write_png(output_path(file, whose), rgb, host::kFrameWidth, host::kFrameHeight);
  } else if (command == "dac") {
    written = write_bytes(output_path(file, whose), m.vga.dac().data(), m.vga.dac().size());
  } else if (m.mode() == pc::VideoMode::text) {
    // In text mode a dump holds the character cells; in the other modes, the pixels.
    written = write_bytes(output_path(file, whose), m.text.cells().data(), m.text.cells().size());
  } else {
    written = write_bytes(output_path(file, whose), m.vga.pixels().data(), m.vga.pixels().size());
  }
  if (!written) {
    stop_on_signal();  // the wait for a FIFO's reader was ended by a stop
    std::fprintf(stderr, "%s: %s\n", kProgram, host::cannot_write(file).c_str());
    throw host::Stop{kOutputFailed};
  }
  // Noted only once the file is written, and under the name as given, without the output folder.
  if (recorder_) recorder_->output(now_us_, command, file);
}

std::string HeadlessHost::output_path(const std::string& file, PictureOf whose) const {
  // An absolute path is kept only for a script; a lesson's file is always joined to the folder
  // when one is set.
  if (output_dir_.empty() || (whose == PictureOf::script && file.starts_with('/'))) return file;
  return pc::Disk::join(output_dir_, file);
}

void HeadlessHost::console(std::string_view utf8) {
  std::fwrite(utf8.data(), 1, utf8.size(), stdout);
  std::fflush(stdout);
}

void HeadlessHost::event(const host::Event& event, uint64_t at_us) {
  // Whole milliseconds, rounded down: 1999 us is logged as 1 ms, while the stored event keeps the
  // exact time too.
  uint64_t ms = at_us / 1000;
  if (log_ && host::logged(event)) {
    const std::string line = host::event_line(ms, event) + '\n';
    std::fwrite(line.data(), 1, line.size(), log_);
    std::fflush(log_);
  }
  events_.push_back({ms, event, at_us});
}

}  // namespace headless
