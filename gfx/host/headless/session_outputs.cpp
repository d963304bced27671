/*
 * Collects a session's outputs in two stages around the run. Before it, open() sets up the
 * recorder and the GIF writer, whose sampler then adds frames as the session goes on; after it,
 * finish() writes the recording, closes the GIF and makes the WAV from the host's events, stopping
 * at the first failure.
 */
#include "gfx/host/headless/session_outputs.h"

#include <algorithm>
#include <fstream>

#include "gfx/host/frame.h"
#include "gfx/host/headless/wav_writer.h"

namespace headless {

namespace {
constexpr uint64_t kMs = 1000;
}  // namespace

bool SessionOutputs::open(HeadlessHost& host, pc::Tape* playing, std::string& error) {
  playing_ = playing;
  if (options_.record) {
    recorder_.emplace(playing);
    host.set_recorder(&*recorder_);
  }
  if (!options_.gif) return true;
  gif_ = std::make_unique<GifWriter>();
  if (!gif_->open(*options_.gif, static_cast<int>(options_.scale.value_or(1)), error)) {
    error = "cannot write " + *options_.gif + ": " + error;
    return false;
  }
  // Whole microseconds: the default 10 a second gives 100000, and 30 gives 33333.
  const uint64_t period = 1000 * kMs / static_cast<uint64_t>(options_.fps.value_or(10));
  const uint64_t from = static_cast<uint64_t>(options_.from_ms.value_or(0)) * kMs;
  const uint64_t to = options_.to_ms ? static_cast<uint64_t>(*options_.to_ms) * kMs : UINT64_MAX;
  // The sampler holds `this`, so this object must outlive the host's sampling.
  host.set_sampler(period, [this, from, to](pc::Machine& machine, uint64_t us) {
    if (us < from || us >= to) return;  // the frames of [from, to)
    // Only when what a person sees has changed is there a picture to compose and compare;
    // otherwise the frame shown goes on.
    if (!pacer_.due(machine, us)) return;
    host::compose_frame(machine, frame_);
    gif_->frame(us - from, frame_);
  });
  return true;
}

bool SessionOutputs::finish(const HeadlessHost& host, std::string& error) {
  const uint64_t end = host.now_us();
  if (options_.record) {
    std::ofstream out(*options_.record, std::ios::binary);
    out << recorder_->text(end);
    // Flushing brings out a write failure that buffering could still hide.
    if (!out.flush()) {
      error = "cannot write " + *options_.record;
      return false;
    }
  }
  if (gif_) {
    const uint64_t from = static_cast<uint64_t>(options_.from_ms.value_or(0)) * kMs;
    uint64_t to = options_.to_ms ? static_cast<uint64_t>(*options_.to_ms) * kMs : end;
    // Cut to the end first, then raised to `from`, so the unsigned difference below cannot wrap:
    // from 5 s in a session of 3 s, it is 0.
    to = std::max(from, std::min(to, end));
    if (!gif_->finish(to - from)) {
      error = "cannot write " + *options_.gif;
      return false;
    }
  }
  if (options_.wav && !write_wav(*options_.wav, host.events(), end)) {
    error = "cannot write " + *options_.wav;
    return false;
  }
  return true;
}

}  // namespace headless
