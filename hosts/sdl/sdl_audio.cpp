#include "hosts/sdl/sdl_audio.h"

#include <cstdint>

namespace sdl {

namespace {

// Runs on the audio thread, with the device locked.
void audio_callback(void* output, Uint8* stream, int len) {
  static_cast<host::SpeakerOutput*>(output)->render(reinterpret_cast<int16_t*>(stream),
                                                    len / static_cast<int>(sizeof(int16_t)));
}

}  // namespace

// The device opens paused: it plays only from the first tone on.
bool SdlAudio::open(host::SpeakerOutput& output) {
  SDL_AudioSpec want{}, have{};
  want.freq = host::SpeakerOutput::kSampleRate;  // SDL converts if the device wants another
  want.format = AUDIO_S16SYS;
  want.channels = 1;
  want.samples = host::SpeakerOutput::kBufferSamples;
  want.callback = audio_callback;
  want.userdata = &output;
  device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
  return device_ != 0;
}

void SdlAudio::close() {
  SDL_CloseAudioDevice(device_);
  device_ = 0;
}

}  // namespace sdl
