// The PC speaker as sound samples: each frequency change takes effect at the very sample it
// was scheduled for, so a tone lasts exactly as long as the program made it. The square
// wave is band-limited (polyBLEP: each step of the wave is smoothed over a sample either
// side, which removes most of what would fold back from above the audible band), and a
// start or a stop fades over one millisecond, so nothing clicks; the fade-out begins where
// the tone ends, so the tone keeps its length.
#pragma once

#include <cstdint>
#include <deque>

namespace host {

class ToneSynth {
 public:
  // `level` is the wave's amplitude as a share of full scale.
  explicit ToneSynth(int sample_rate, double level = 0.12);

  // From output sample `at` on the speaker plays `hz` (0: silence). Changes come in time
  // order; one whose sample has already been rendered takes effect at the next one.
  void schedule(uint64_t at, int hz);
  // Renders the next `count` samples.
  void render(int16_t* out, int count);

  uint64_t position() const { return position_; }
  int sample_rate() const { return rate_; }
  // Silent, faded out, and nothing scheduled: the device may rest.
  bool idle() const { return !on_ && envelope_ <= 0 && pending_.empty(); }

 private:
  struct Change {
    uint64_t at;
    int hz;
  };
  double next_wave_value();

  int rate_;
  double level_;
  double fade_step_;  // envelope change per sample
  std::deque<Change> pending_;
  uint64_t position_ = 0;
  bool on_ = false;  // a tone is asked for
  int hz_ = 0;       // the frequency sounding (or fading out)
  double phase_ = 0;
  double envelope_ = 0;
};

}  // namespace host
