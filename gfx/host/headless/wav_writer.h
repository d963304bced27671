// The speaker's sound of a session as a WAV file: the tones the machine reported, played
// by the hosts' band-limited tone synthesizer, each change at the sample of its virtual
// moment.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "gfx/host/headless/headless_host.h"

namespace headless {

constexpr int kWavRate = 44100;

// 16-bit mono PCM at `rate` from time 0 to `end_us`; false when the file cannot be written.
bool write_wav(const std::string& path, const std::vector<LoggedEvent>& events, uint64_t end_us,
               int rate = kWavRate);

}  // namespace headless
