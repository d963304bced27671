/*
 * Renders the session's logged tones to a 16-bit mono WAV file. The length follows from end_us
 * alone, so the header can be written complete before any sound. Then every tone and silence is
 * scheduled in the synthesizer, and the samples are drawn from it block by block.
 */
#include "gfx/host/headless/wav_writer.h"

#include <cstdio>
#include <variant>

#include "gfx/host/tone_synth.h"

namespace headless {

namespace {
void put16(std::FILE* f, uint16_t v) {
  const unsigned char b[2] = {static_cast<unsigned char>(v), static_cast<unsigned char>(v >> 8)};
  std::fwrite(b, 1, 2, f);
}
void put32(std::FILE* f, uint32_t v) {
  put16(f, static_cast<uint16_t>(v));
  put16(f, static_cast<uint16_t>(v >> 16));
}
}  // namespace

bool write_wav(const std::string& path, const std::vector<LoggedEvent>& events, uint64_t end_us,
               int rate) {
  std::FILE* f = std::fopen(path.c_str(), "wb");
  if (!f) return false;
  // Two seconds at 44100 Hz give 88200 samples, 176400 bytes.
  const uint64_t total = end_us * static_cast<uint64_t>(rate) / 1000000;
  const uint32_t bytes = static_cast<uint32_t>(total * 2);
  std::fwrite("RIFF", 1, 4, f);
  // The RIFF size leaves out its own eight bytes: 4 for WAVE, 24 for the format chunk and 8 for
  // the data chunk's head make 36.
  put32(f, 36 + bytes);
  std::fwrite("WAVEfmt ", 1, 8, f);
  put32(f, 16);
  put16(f, 1);  // PCM
  put16(f, 1);  // mono
  put32(f, static_cast<uint32_t>(rate));
  put32(f, static_cast<uint32_t>(rate) * 2);
  put16(f, 2);
  put16(f, 16);
  std::fwrite("data", 1, 4, f);
  put32(f, bytes);

  host::ToneSynth synth(rate);
  for (const LoggedEvent& e : events) {
    const uint64_t at = e.us * static_cast<uint64_t>(rate) / 1000000;
    if (const auto* tone = std::get_if<host::events::Tone>(&e.event)) synth.schedule(at, tone->hz);
    // Silence is scheduled as a tone of 0 Hz; other events are passed over.
    if (std::holds_alternative<host::events::Silence>(e.event)) synth.schedule(at, 0);
  }
  std::vector<int16_t> block(4096);
  std::vector<unsigned char> little(block.size() * 2);
  for (uint64_t done = 0; done < total;) {
    const int n = static_cast<int>(std::min<uint64_t>(block.size(), total - done));
    synth.render(block.data(), n);
    for (int i = 0; i < n; ++i) {  // little-endian, whatever the machine
      const auto v = static_cast<uint16_t>(block[i]);
      little[2 * i] = static_cast<unsigned char>(v);
      little[2 * i + 1] = static_cast<unsigned char>(v >> 8);
    }
    std::fwrite(little.data(), 1, static_cast<size_t>(n) * 2, f);
    done += static_cast<uint64_t>(n);
  }
  // The writes above go unchecked because the stream remembers an error until this test.
  const bool ok = !std::ferror(f);
  return std::fclose(f) == 0 && ok;
}

}  // namespace headless
