/*
 * Places the machine's timed frequency changes on the synth's sample count. The first tone after a
 * rest pairs the synth's position with the machine's time, and later changes are measured from
 * that pair until the device rests again. Closing keeps the synth, so its position carries on when
 * a later tone reopens the device.
 */
#include "host/speaker_output.h"

namespace host {

void SpeakerOutput::start() {
  if (open_device()) synth_ = std::make_unique<ToneSynth>(kSampleRate);
}

bool SpeakerOutput::open_device() {
  open_ = device_.open(*this);
  resting_ = true;
  return open_;
}

void SpeakerOutput::play(uint64_t at_us, int freq_hz) {
  if (!synth_) return;
  if (!open_ && (freq_hz == 0 || !open_device())) return;
  last_change_us_ = at_us;
  device_.lock();
  if (resting_) {
    if (freq_hz == 0) {
      device_.unlock();
      return;
    }
    origin_sample_ = synth_->position();
    origin_us_ = at_us;
  }
  // A change 10 ms after the origin lands (10000 + 50000) * 48000 / 1000000 = 2880 samples past
  // origin_sample_.
  const uint64_t at = origin_sample_ + (at_us - origin_us_ + kLatencyUs) *
                                           static_cast<uint64_t>(synth_->sample_rate()) / 1000000;
  synth_->schedule(at, freq_hz);
  device_.unlock();
  if (resting_) {
    device_.run(true);
    resting_ = false;
  }
}

void SpeakerOutput::rest_if_quiet(uint64_t now_us) {
  if (!open_) return;
  if (resting_) {
    if (now_us - quiet_since_us_ > kCloseAfterUs) close();
    return;
  }
  if (now_us < last_change_us_ + kRestAfterQuietUs) return;
  device_.lock();
  const bool quiet = synth_->idle();
  device_.unlock();
  if (!quiet) return;
  device_.run(false);
  resting_ = true;
  quiet_since_us_ = now_us;
}

void SpeakerOutput::close() {
  if (!open_) return;
  device_.close();
  open_ = false;
}

}  // namespace host
