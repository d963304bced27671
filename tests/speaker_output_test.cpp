// The speaker through a sound device: where on the device's samples each change lands, and
// when the device runs, pauses, closes and opens again; on a device of the test's that only
// writes down what it was asked.
#include "host/speaker_output.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

namespace {

using host::SpeakerOutput;

class LogDevice : public SpeakerOutput::Device {
 public:
  bool present = true;
  std::string log;  // "open", "run", "pause", "close", comma-separated
  std::vector<int16_t> heard;

  bool open(SpeakerOutput& output) override {
    note("open");
    output_ = &output;
    return present;
  }
  void close() override { note("close"); }
  void lock() override { locked_ = true; }
  void unlock() override { locked_ = false; }
  void run(bool running) override {
    EXPECT_FALSE(locked_);
    note(running ? "run" : "pause");
  }
  // The device's thread asks for `count` samples.
  void play_samples(int count) {
    std::vector<int16_t> samples(static_cast<size_t>(count));
    output_->render(samples.data(), count);
    heard.insert(heard.end(), samples.begin(), samples.end());
  }

 private:
  void note(const char* what) { log += (log.empty() ? "" : ", ") + std::string(what); }
  SpeakerOutput* output_ = nullptr;
  bool locked_ = false;
};

bool silent(const std::vector<int16_t>& s, size_t from, size_t to) {
  return std::all_of(s.begin() + static_cast<long>(from), s.begin() + static_cast<long>(to),
                     [](int16_t v) { return v == 0; });
}

constexpr size_t kSamplesPerMs = SpeakerOutput::kSampleRate / 1000;
constexpr size_t kLatency = SpeakerOutput::kLatencyUs / 1000 * kSamplesPerMs;

TEST(SpeakerOutput, EachChangeIsHeardAtTheMachinesMomentPlusTheLatency) {
  LogDevice device;
  SpeakerOutput output(device);
  output.start();
  EXPECT_EQ(device.log, "open") << "opened paused: nothing runs before the first tone";

  // The machine's clock is 5 s on when the first tone comes: the clocks are tied there.
  output.play(5000000, 440);
  output.play(5050000, 0);  // 50 ms of tone
  EXPECT_EQ(device.log, "open, run");
  device.play_samples(static_cast<int>(kLatency + 100 * kSamplesPerMs));
  const size_t end = kLatency + 50 * kSamplesPerMs;
  EXPECT_TRUE(silent(device.heard, 0, kLatency)) << "heard before its moment";
  EXPECT_FALSE(silent(device.heard, kLatency, kLatency + kSamplesPerMs)) << "late";
  EXPECT_FALSE(silent(device.heard, end - kSamplesPerMs, end)) << "ended early";
  EXPECT_TRUE(silent(device.heard, end + kSamplesPerMs + 2, device.heard.size()))
      << "still heard past its end and fade";

  // Faded out, but a pause within a melody keeps the device running; after a longer
  // silence it pauses, and a silence while it rests does not wake it.
  output.rest_if_quiet(5050000 + SpeakerOutput::kRestAfterQuietUs - 1);
  EXPECT_EQ(device.log, "open, run");
  output.rest_if_quiet(5050000 + SpeakerOutput::kRestAfterQuietUs);
  output.play(5200000, 0);
  EXPECT_EQ(device.log, "open, run, pause");

  // A tone after a rest ties the clocks anew: it is heard the latency after the device's
  // next sample, whatever the machine's time.
  output.play(9000000, 880);
  device.play_samples(static_cast<int>(kLatency + kSamplesPerMs));
  const size_t resumed = device.heard.size() - kLatency - kSamplesPerMs;
  EXPECT_TRUE(silent(device.heard, resumed, resumed + kLatency));
  EXPECT_FALSE(silent(device.heard, resumed + kLatency, device.heard.size()));
  EXPECT_EQ(device.log, "open, run, pause, run");
}

TEST(SpeakerOutput, ALongSilenceClosesTheDeviceAndTheNextToneOpensItAgain) {
  LogDevice device;
  SpeakerOutput output(device);
  output.start();
  output.play(0, 440);
  output.play(10000, 0);
  device.play_samples(static_cast<int>(100 * kSamplesPerMs));
  output.rest_if_quiet(200000);  // faded out: pauses
  output.rest_if_quiet(200000 + SpeakerOutput::kCloseAfterUs);
  EXPECT_EQ(device.log, "open, run, pause") << "closed before the silence was long enough";
  output.rest_if_quiet(200001 + SpeakerOutput::kCloseAfterUs);
  output.play(3000000, 0);  // a silence opens nothing
  EXPECT_EQ(device.log, "open, run, pause, close");
  output.play(3100000, 440);
  output.close();  // the host's end
  EXPECT_EQ(device.log, "open, run, pause, close, open, run, close");
}

TEST(SpeakerOutput, WithoutADeviceAtTheStartItStaysSilentForTheRun) {
  LogDevice device;
  device.present = false;
  SpeakerOutput output(device);
  output.start();
  device.present = true;
  output.play(0, 440);
  output.rest_if_quiet(100000);
  output.close();
  EXPECT_EQ(device.log, "open");
}

}  // namespace
