#include "host/tone_synth.h"

#include <algorithm>

namespace host {

namespace {

// The correction that turns a hard step at phase 0 into a band-limited one; `t` is the
// phase (0-1), `dt` the phase advance per sample.
double poly_blep(double t, double dt) {
  if (t < dt) {
    t /= dt;
    return t + t - t * t - 1;
  }
  if (t > 1 - dt) {
    t = (t - 1) / dt;
    return t * t + t + t + 1;
  }
  return 0;
}

}  // namespace

ToneSynth::ToneSynth(int sample_rate, double level)
    : rate_(sample_rate), level_(level), fade_step_(1000.0 / sample_rate) {}

void ToneSynth::schedule(uint64_t at, int hz) { pending_.push_back({at, std::max(0, hz)}); }

double ToneSynth::next_wave_value() {
  double dt = static_cast<double>(hz_) / rate_;
  if (dt <= 0 || dt >= 0.5) return 0;  // nothing to play, or above what the rate can carry
  double half = phase_ + 0.5;
  if (half >= 1) half -= 1;
  double v = (phase_ < 0.5 ? 1.0 : -1.0) + poly_blep(phase_, dt) - poly_blep(half, dt);
  phase_ += dt;
  if (phase_ >= 1) phase_ -= 1;
  return v;
}

void ToneSynth::render(int16_t* out, int count) {
  for (int i = 0; i < count; ++i, ++position_) {
    while (!pending_.empty() && pending_.front().at <= position_) {
      int hz = pending_.front().hz;
      pending_.pop_front();
      if (hz == 0) {
        on_ = false;  // fades out on the frequency it had
        continue;
      }
      if (!on_ && envelope_ <= 0) phase_ = 0;  // a fresh start; a change keeps its phase
      on_ = true;
      hz_ = hz;
    }
    envelope_ = std::clamp(envelope_ + (on_ ? fade_step_ : -fade_step_), 0.0, 1.0);
    double v = envelope_ > 0 ? next_wave_value() * envelope_ * level_ : 0;
    out[i] = static_cast<int16_t>(v * 32767);
  }
}

}  // namespace host
