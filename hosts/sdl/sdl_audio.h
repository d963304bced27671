// The window's sound device: SDL's audio device as the speaker output's Device.
#pragma once

#include <SDL.h>

#include "host/speaker_output.h"

namespace sdl {

class SdlAudio : public host::SpeakerOutput::Device {
 public:
  bool open(host::SpeakerOutput& output) override;
  void close() override;
  void lock() override { SDL_LockAudioDevice(device_); }
  void unlock() override { SDL_UnlockAudioDevice(device_); }
  void run(bool running) override { SDL_PauseAudioDevice(device_, running ? 0 : 1); }

 private:
  SDL_AudioDeviceID device_ = 0;
};

}  // namespace sdl
