// What the harness writes of a whole session when asked: the event log (--log), the
// recording of its input (--record), its animated picture (--gif) and its sound (--wav),
// and the folder the script's shots and dumps go to (--out).
//
// Every one is opened (the folder checked) before the program starts, so that a path it
// cannot write refuses the run at once, leaving nothing behind; a FIFO among them waits
// for its reader, and a stop signal ends that wait. One that fails during the run stops
// it there; the others are still finished. The recording, the GIF and the WAV take their
// names only when whole (output_file.h): a stop signal, or a kill, leaves only complete
// files. The log, a whole line at a time up to its `exit` line, stays.
#pragma once

#include <cstdint>
#include <cstdio>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "host/frame_pacer.h"
#include "host/lesson/movie.h"
#include "hosts/headless/gif_writer.h"
#include "hosts/headless/headless_host.h"
#include "hosts/headless/options.h"
#include "hosts/headless/output_file.h"
#include "hosts/headless/picture_with_code.h"
#include "pc/tape.h"

namespace headless {

class SessionOutputs {
 public:
  explicit SessionOutputs(const Options& options) : options_(options) {}
  ~SessionOutputs();
  SessionOutputs(const SessionOutputs&) = delete;
  SessionOutputs& operator=(const SessionOutputs&) = delete;

  // Opens what is asked and hooks it into the host before the program runs; throws
  // host::Failure (exit code 2) when one cannot be made, leaving none of them behind (also
  // when a stop signal ended a wait for a FIFO's reader: the caller looks at it first).
  // `playing` is the tape of a movie being played, or nullptr.
  void open(HeadlessHost& host, pc::Tape* playing);
  // The tape the machine's answers go through: the recorder's, else the one playing.
  pc::Tape* tape() { return recorder_ ? &*recorder_ : playing_; }
  // Finishes each output once the program has ended, whatever became of the others;
  // false when one failed (each said on stderr).
  bool finish(const HeadlessHost& host);

 private:
  void open_files();
  // Why the run must stop at `now_us` for an output's sake ("" when it need not).
  std::string check(uint64_t now_us);
  void discard_all();

  const Options& options_;
  std::FILE* log_ = nullptr;
  bool log_failed_ = false;  // and said so
  OutputFile record_, gif_file_, wav_;
  std::optional<host::MovieRecorder> recorder_;
  pc::Tape* playing_ = nullptr;
  std::unique_ptr<GifWriter> gif_;
  host::FramePacer pacer_;
  std::vector<uint32_t> frame_;
  std::optional<PictureWithCode> with_code_;  // --gif with --code
  std::vector<uint32_t> coded_frame_;
};

}  // namespace headless
