// The speaker rendered to samples: the intro's tones, played offline, keep every length the
// program gave them to the millisecond, and the square wave leaves little to fold back from
// above the audible band.
#include "host/tone_synth.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <numbers>
#include <string>
#include <variant>
#include <vector>

#include "app/intro.h"
#include "services/pantalla.h"
#include "test_machine.h"

namespace {

constexpr int kRate = 48000;
constexpr double kLevel = 0.12;

struct SpeakerChange {
  uint64_t us;
  int hz;
};

// The speaker's changes while the intro plays, at the machine's times.
std::vector<SpeakerChange> intro_speaker() {
  TestMachine m;
  {
    pantalla grafica;
    peludo kupa(0, 260);
    intro(grafica, kupa);
    m.script("wait 100\nkey x");  // the exit screen waits for a key
  }
  std::vector<SpeakerChange> changes;
  for (const auto& e : m.host.events()) {
    if (auto* tone = std::get_if<host::events::Tone>(&e.event)) changes.push_back({e.us, tone->hz});
    if (std::holds_alternative<host::events::Silence>(e.event)) changes.push_back({e.us, 0});
  }
  return changes;
}

uint64_t sample_of(uint64_t us) { return (us * kRate + 500000) / 1000000; }

// A stretch of sound: from the first to the last sample at half the level or more.
struct Burst {
  size_t start, end;
};

std::vector<Burst> bursts(const std::vector<int16_t>& samples) {
  const int half = static_cast<int>(kLevel * 32767 / 2);
  const size_t gap = kRate / 1000 * 5;  // quieter than half for 5 ms ends a burst
  std::vector<Burst> found;
  size_t last_loud = 0;
  bool in = false;
  for (size_t i = 0; i < samples.size(); ++i) {
    if (std::abs(samples[i]) < half) {
      if (in && i - last_loud > gap) {
        found.back().end = last_loud + 1;
        in = false;
      }
      continue;
    }
    if (!in) found.push_back({i, 0});
    in = true;
    last_loud = i;
  }
  if (in) found.back().end = last_loud + 1;
  return found;
}

int sign_changes(const std::vector<int16_t>& samples, size_t from, size_t to) {
  int n = 0;
  for (size_t i = from + 1; i < to; ++i) n += (samples[i - 1] < 0) != (samples[i] < 0);
  return n;
}

TEST(ToneSynth, TheIntroPlaysEveryToneAndPauseAtItsLengthToTheMillisecond) {
  std::vector<SpeakerChange> changes = intro_speaker();
  ASSERT_GE(changes.size(), 64u * 2);
  host::ToneSynth synth(kRate, kLevel);
  for (const SpeakerChange& c : changes) synth.schedule(sample_of(c.us), c.hz);
  std::vector<int16_t> samples(sample_of(changes.back().us) + kRate / 10);
  synth.render(samples.data(), static_cast<int>(samples.size()));

  // What the program asked for: each step a tone (one pitch or two) up to its silence.
  std::vector<Burst> wanted;
  std::vector<std::vector<SpeakerChange>> pitches;
  for (size_t i = 0; i < changes.size(); ++i) {
    if (changes[i].hz == 0) continue;
    if (i == 0 || changes[i - 1].hz == 0) {
      wanted.push_back({sample_of(changes[i].us), 0});
      pitches.emplace_back();
    }
    pitches.back().push_back(changes[i]);
    if (i + 1 < changes.size() && changes[i + 1].hz == 0)
      wanted.back().end = sample_of(changes[i + 1].us);
  }
  std::vector<Burst> heard = bursts(samples);
  ASSERT_EQ(heard.size(), wanted.size()) << "one burst of sound per step of the walk";
  const double ms = kRate / 1000.0;
  for (size_t b = 0; b < wanted.size(); ++b) {
    SCOPED_TRACE("step " + std::to_string(b + 1));
    // The envelope crosses half its level half a fade after the start and after the end.
    EXPECT_NEAR(static_cast<double>(heard[b].start), wanted[b].start + ms / 2, ms);
    EXPECT_NEAR(static_cast<double>(heard[b].end - heard[b].start),
                static_cast<double>(wanted[b].end - wanted[b].start), ms)
        << "the tone's length";
    if (b > 0) {
      EXPECT_NEAR(static_cast<double>(heard[b].start - heard[b - 1].end),
                  static_cast<double>(wanted[b].start - wanted[b - 1].end), ms)
          << "the pause before it";
    }
    // Each pitch for its own stretch: about two sign changes per period.
    for (size_t p = 0; p < pitches[b].size(); ++p) {
      size_t from = sample_of(pitches[b][p].us) + static_cast<size_t>(ms);
      size_t to = p + 1 < pitches[b].size() ? sample_of(pitches[b][p + 1].us) : wanted[b].end;
      double seconds = static_cast<double>(to - from) / kRate;
      EXPECT_NEAR(sign_changes(samples, from, to), 2 * pitches[b][p].hz * seconds, 3)
          << pitches[b][p].hz << " Hz";
    }
  }
  EXPECT_TRUE(synth.idle()) << "silent at the end";
}

// The share of a steady tone's energy that is not at its own harmonics, that is, what the
// sampling folded back from above half the sample rate.
double aliased_share(int hz) {
  host::ToneSynth synth(kRate, kLevel);
  synth.schedule(0, hz);
  std::vector<int16_t> samples(kRate / 10 + kRate);
  synth.render(samples.data(), static_cast<int>(samples.size()));
  // One second after the fade-in: a whole number of periods, every component on a bin.
  const int16_t* x = samples.data() + kRate / 10;
  double total = 0, harmonics = 0;
  for (int i = 0; i < kRate; ++i) total += static_cast<double>(x[i]) * x[i];
  for (int k = 1; k * hz < kRate / 2; k += 2) {
    double w = 2 * std::numbers::pi * k * hz / kRate, re = 0, im = 0;
    for (int i = 0; i < kRate; ++i) {
      re += x[i] * std::cos(w * i);
      im += x[i] * std::sin(w * i);
    }
    harmonics += 2 * (re * re + im * im) / kRate;
  }
  return 1 - harmonics / total;
}

TEST(ToneSynth, TheSquareWaveIsBandLimited) {
  // A raw square wave leaves about 1 % (-19 dB) at 799 Hz; a band-limited one far less.
  for (int hz : {799, 523, 311}) EXPECT_LT(aliased_share(hz), 1e-3) << hz << " Hz";
}

TEST(ToneSynth, AChangeAlreadyDueTakesEffectAtTheNextSample) {
  host::ToneSynth synth(kRate, kLevel);
  std::vector<int16_t> samples(100);
  synth.render(samples.data(), 50);
  synth.schedule(10, 1000);  // late: sample 10 is long played
  synth.render(samples.data() + 50, 50);
  for (int i = 0; i < 50; ++i) ASSERT_EQ(samples[i], 0);
  EXPECT_TRUE(samples[50] > 0 || samples[51] > 0) << "the tone starts at once";
  EXPECT_FALSE(synth.idle());
}

}  // namespace
