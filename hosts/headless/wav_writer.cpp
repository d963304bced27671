/*
 * Turns the logged tones and silences into a mono WAV file. write_wav first refuses a length whose
 * sizes would not fit, then writes the header with its final sizes, schedules the sound changes on
 * the synthesizer and renders the samples block by block. Because the header is never patched
 * afterwards, the sample count must be known before the first byte goes out.
 */
#include "hosts/headless/wav_writer.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <variant>

#include "host/failure.h"
#include "host/stop_signals.h"
#include "host/tone_synth.h"
#include "host/words.h"

namespace headless {

namespace {
// Low byte first, whatever the processor's own order: 0x1234 is stored as 34 12.
void put16(unsigned char* at, uint16_t v) {
  at[0] = static_cast<unsigned char>(v);
  at[1] = static_cast<unsigned char>(v >> 8);
}
void put32(unsigned char* at, uint32_t v) {
  put16(at, static_cast<uint16_t>(v));
  put16(at + 2, static_cast<uint16_t>(v >> 16));
}
constexpr uint64_t kUsPerSecond = 1000000;
}  // namespace

uint64_t wav_samples(uint64_t end_us, int rate) {
  return end_us * static_cast<uint64_t>(rate) / kUsPerSecond;
}

uint64_t wav_limit_us(int rate) {
  // The smallest t with t * rate / 10^6 > kWavMaxSamples.
  const uint64_t r = static_cast<uint64_t>(rate);
  // Adding r - 1 rounds the division up. Rounded down, the moment could still give exactly
  // kWavMaxSamples, which wav_too_long accepts, and the caller would get no reason to refuse.
  return ((kWavMaxSamples + 1) * kUsPerSecond + r - 1) / r;
}

std::string wav_too_long(uint64_t end_us, int rate) {
  if (wav_samples(end_us, rate) <= kWavMaxSamples) return "";
  // Whole seconds: at 44100 Hz the limit gives 48695 s, told as 13 h 31 min 35 s.
  const uint64_t s = kWavMaxSamples / static_cast<uint64_t>(rate);
  return std::string(host::in_run_language("el sonido de una sesión de más de ",
                                           "the sound of a session longer than ")) +
         std::to_string(s / 3600) + " h " + std::to_string(s / 60 % 60) + " min " +
         std::to_string(s % 60) +
         std::string(host::in_run_language(" s no cabe en un archivo WAV (4 GiB)",
                                           " s does not fit in a WAV file (4 GiB)"));
}

std::array<unsigned char, kWavHeaderBytes> wav_header(uint64_t samples, int rate) {
  // Two bytes a sample; the cast loses nothing only while `samples` is at most kWavMaxSamples.
  const auto bytes = static_cast<uint32_t>(samples * 2);
  std::array<unsigned char, kWavHeaderBytes> h{};
  std::memcpy(&h[0], "RIFF", 4);
  // The size leaves out the first 8 bytes: one second at 44100 Hz gives 36 + 88200 = 88236.
  put32(&h[4], static_cast<uint32_t>(kWavHeaderBytes - 8) + bytes);
  std::memcpy(&h[8], "WAVEfmt ", 8);
  put32(&h[16], 16);
  put16(&h[20], 1);  // PCM
  put16(&h[22], 1);  // mono
  put32(&h[24], static_cast<uint32_t>(rate));
  put32(&h[28], static_cast<uint32_t>(rate) * 2);
  put16(&h[32], 2);
  put16(&h[34], 16);
  std::memcpy(&h[36], "data", 4);
  put32(&h[40], bytes);
  return h;
}

void write_wav(std::FILE* f, const std::vector<LoggedEvent>& events, uint64_t end_us, int rate) {
  const std::string too_long = wav_too_long(end_us, rate);
  if (!too_long.empty()) throw host::Failure(kOutputFailed, too_long);
  const uint64_t total = wav_samples(end_us, rate);
  const auto header = wav_header(total, rate);
  std::fwrite(header.data(), 1, header.size(), f);

  host::ToneSynth synth(rate);
  for (const LoggedEvent& e : events) {
    // Rounded down as in wav_samples, so both share one time scale: 500000 us at 44100 Hz is
    // sample 22050.
    const uint64_t at = e.us * static_cast<uint64_t>(rate) / kUsPerSecond;
    if (const auto* tone = std::get_if<host::events::Tone>(&e.event)) synth.schedule(at, tone->hz);
    if (std::holds_alternative<host::events::Silence>(e.event)) synth.schedule(at, 0);
  }
  std::vector<int16_t> block(4096);
  std::vector<unsigned char> little(block.size() * 2);
  for (uint64_t done = 0; done < total && !std::ferror(f);) {
    // The header already promises the full length, so a file left here is incomplete and the
    // caller must discard it.
    if (host::stop_signal()) return;  // a long sound takes seconds to write
    // The last block may be shorter: 44100 samples are ten blocks of 4096 and one of 3140.
    const int n = static_cast<int>(std::min<uint64_t>(block.size(), total - done));
    synth.render(block.data(), n);
    for (int i = 0; i < n; ++i) put16(&little[2 * i], static_cast<uint16_t>(block[i]));
    std::fwrite(little.data(), 1, static_cast<size_t>(n) * 2, f);
    done += static_cast<uint64_t>(n);
  }
  // The results of the fwrite calls above are not looked at one by one; the stream's error flag
  // keeps any failure until here.
  if (std::fflush(f) != 0 || std::ferror(f))
    throw host::Failure(kOutputFailed, host::why_failed(errno));
}

}  // namespace headless
