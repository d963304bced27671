// What the harness writes of a whole session when asked: the recording of its input
// (--record), its animated picture (--gif) and its sound (--wav).
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "gfx/host/frame_pacer.h"
#include "gfx/host/headless/gif_writer.h"
#include "gfx/host/headless/headless_host.h"
#include "gfx/host/headless/options.h"
#include "gfx/host/movie.h"
#include "gfx/pc/tape.h"

namespace headless {

class SessionOutputs {
 public:
  explicit SessionOutputs(const Options& options) : options_(options) {}

  // Hooks what is asked into the host before the program runs; false (with `error`) when
  // a file cannot be made. `playing` is the tape of a movie being played, or nullptr.
  bool open(HeadlessHost& host, pc::Tape* playing, std::string& error);
  // The tape the machine's answers go through: the recorder's, else the one playing.
  pc::Tape* tape() { return recorder_ ? &*recorder_ : playing_; }
  // Writes what is asked, once the program has ended.
  bool finish(const HeadlessHost& host, std::string& error);

 private:
  const Options& options_;
  std::optional<host::MovieRecorder> recorder_;
  pc::Tape* playing_ = nullptr;
  std::unique_ptr<GifWriter> gif_;
  host::FramePacer pacer_;
  std::vector<uint32_t> frame_;
};

}  // namespace headless
