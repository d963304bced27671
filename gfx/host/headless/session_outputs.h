// What the harness writes of a whole session when asked: the recording of its input
// (--record), its animated picture (--gif) and its sound (--wav).
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "gfx/host/frame_pacer.h"
#include "gfx/host/headless/gif_writer.h"
#include "gfx/host/headless/headless_host.h"
#include "gfx/host/headless/options.h"
#include "gfx/host/recorder.h"

namespace headless {

class SessionOutputs {
 public:
  explicit SessionOutputs(const Options& options) : options_(options) {}

  // Hooks what is asked into the host before the program runs; false (with `error`) when
  // a file cannot be made.
  bool open(HeadlessHost& host, std::string& error);
  // Writes what is asked, once the program has ended.
  bool finish(const HeadlessHost& host, std::string& error);

 private:
  const Options& options_;
  host::Recorder recorder_;
  std::unique_ptr<GifWriter> gif_;
  host::FramePacer pacer_;
  std::vector<uint32_t> frame_;
};

}  // namespace headless
