// The speaker's sound of a session as a WAV file: the tones the machine reported, played
// by the hosts' band-limited tone synthesizer, each change at the sample of its virtual
// moment.
//
// A WAV file's sizes are 32-bit: the file after its first 8 bytes holds at most 4 GiB - 1,
// 13 h 31 min 35 s of this sound. A longer session is refused rather than written with a
// size that wraps round (the 64-bit variants of the format are not read by common players).
#pragma once

#include <array>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "hosts/headless/headless_host.h"

namespace headless {

constexpr int kWavRate = 44100;
constexpr size_t kWavHeaderBytes = 44;
// 16-bit samples in a file whose RIFF size, 36 + 2 x samples, fits in 32 bits.
constexpr uint64_t kWavMaxSamples = (UINT32_MAX - (kWavHeaderBytes - 8)) / 2;

// The samples from time 0 to `end_us` at `rate`.
uint64_t wav_samples(uint64_t end_us, int rate = kWavRate);
// The first moment whose sound no longer fits in a WAV file.
uint64_t wav_limit_us(int rate = kWavRate);
// Why a session ending at `end_us` cannot be a WAV file ("" when it can).
std::string wav_too_long(uint64_t end_us, int rate = kWavRate);
// The header of a 16-bit mono PCM file of `samples` (at most kWavMaxSamples).
std::array<unsigned char, kWavHeaderBytes> wav_header(uint64_t samples, int rate = kWavRate);

// Writes 16-bit mono PCM at `rate` from time 0 to `end_us` into `file`; throws
// host::Failure (exit code kOutputFailed, saying why) when the sound is too long for the
// format or the writing failed. A stop signal ends it midway: the caller looks at it next.
void write_wav(std::FILE* file, const std::vector<LoggedEvent>& events, uint64_t end_us,
               int rate = kWavRate);

}  // namespace headless
