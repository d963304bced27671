// The speaker heard through a sound device: each change the program makes is heard at the
// machine's moment plus a fixed latency, on the very sample that moment falls on, so a tone
// lasts what the program made it last. The device's clock (its samples) and the machine's
// (microseconds) are tied together each time the device starts from rest. A while after the
// last tone has faded out the device pauses; after a while of silence it closes (a paused
// device's thread still wakes for every buffer), and the next tone opens it again.
//
// A sound back end fills in a Device: open it paused with a thread that calls render(),
// close it, lock and unlock what that thread renders under, run or pause it.
#pragma once

#include <cstdint>
#include <memory>

#include "host/tone_synth.h"

namespace host {

class SpeakerOutput {
 public:
  class Device {
   public:
    // Opens the device paused, its thread calling `output.render` for the samples it
    // plays; false when there is no device.
    virtual bool open(SpeakerOutput& output) = 0;
    virtual void close() = 0;
    // What render() reads is changed only under this lock.
    virtual void lock() = 0;
    virtual void unlock() = 0;
    // Plays (true) or pauses (false).
    virtual void run(bool running) = 0;

   protected:
    ~Device() = default;
  };

  static constexpr int kSampleRate = 48000;
  // The device's buffer: 10 ms, so that a driver that paces itself in whole milliseconds
  // keeps real time.
  static constexpr int kBufferSamples = 480;
  // A speaker change is heard this long after the machine made it: more than a device keeps
  // queued ahead, so that every change lands on its own sample, with 30 ms to spare for a
  // late wake-up on a busy computer (20 to 27 ms seen with every core busy).
  static constexpr uint64_t kLatencyUs = 50000;
  // What the device may have taken ahead of the moment it plays (two buffers).
  static constexpr uint64_t kDeviceAheadUs = 2 * kBufferSamples * 1000000ULL / kSampleRate;
  // What is left of the latency covers a late wake-up: the machine's clock may fall this far
  // behind the host's and its changes are still heard at their moments (the host's
  // speaker_slack_us).
  static constexpr uint64_t kSlackUs = kLatencyUs - kDeviceAheadUs;
  // The device rests (pauses) only after this much silence since the last change: the
  // pauses of a melody keep their lengths on the device's one clock.
  static constexpr uint64_t kRestAfterQuietUs = 100000;
  // Silence this long closes the device.
  static constexpr uint64_t kCloseAfterUs = 2000000;

  explicit SpeakerOutput(Device& device) : device_(device) {}
  SpeakerOutput(const SpeakerOutput&) = delete;
  SpeakerOutput& operator=(const SpeakerOutput&) = delete;

  // Opens the device once at the start; without one the output stays silent for the run
  // (the program keeps its timing either way).
  void start();
  // The speaker plays `freq_hz` (0: silence) from the machine's moment `at_us` on.
  void play(uint64_t at_us, int freq_hz);
  // Pauses the device once the sound has faded out and nothing changed for a while, closes
  // it after a while of rest; called whenever the host takes input.
  void rest_if_quiet(uint64_t now_us);
  // Closes the device if it is open.
  void close();

  // The device's thread, under its lock: the next `count` samples.
  void render(int16_t* samples, int count) { synth_->render(samples, count); }

 private:
  bool open_device();

  Device& device_;
  std::unique_ptr<ToneSynth> synth_;  // none without a device at the start
  bool open_ = false;
  bool resting_ = true;
  uint64_t origin_sample_ = 0, origin_us_ = 0;  // the device's and the machine's clock tied
  uint64_t quiet_since_us_ = 0;
  uint64_t last_change_us_ = 0;
};

}  // namespace host
