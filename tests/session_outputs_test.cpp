// What the harness makes of a whole session: a recording that plays the same session
// again, an animated GIF whose frames are the screen as shown at their moments, and a WAV
// whose tones start and stop at the samples of the logged tone events.
#include <fcntl.h>
#include <gif_lib.h>
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "host/code_panel_picture.h"
#include "host/code_text.h"
#include "host/failure.h"
#include "host/lesson/recorder.h"
#include "hosts/headless/gif_writer.h"
#include "hosts/headless/wav_writer.h"
#include "png_picture.h"
#include "processes.h"
#include "test_machine.h"

namespace {

namespace fs = std::filesystem;

// Runs the harness on `script` (written to a file) with more arguments; its exit code.
int harness(const std::string& name, const std::string& script, const std::string& more = "") {
  std::ofstream(name, std::ios::binary) << script;
  const std::string command = std::string(HEADLESS_EXE) + " --data " + RUN_DIR + " --script " +
                              name + " " + more + " >/dev/null 2>stderr.txt";
  const int status = std::system(command.c_str());
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// The moves that matter are kept, in order and at their moments: the position at a press,
// every position of a drag, a move the screen answered; the others only as the latest
// position before one of those.
TEST(Recording, KeepsTheMovesThatMatter) {
  constexpr uint64_t ms = 1000;  // the recorder's times are microseconds
  host::Recorder r;
  r.move(1000 * ms, 10, 10);  // not answered: replaced by the next
  r.move(1500 * ms, 20, 20);
  r.screen_changed(1600 * ms);  // a hover: the move is kept
  r.move(2000 * ms, 30, 30);
  r.move(2500 * ms, 40, 40);
  r.button(3000 * ms, pc::MouseButton::left, true);  // the press keeps its position
  r.move(3200 * ms, 50, 50);                         // a drag: every position
  r.move(3400 * ms, 60, 60);
  r.button(3600 * ms, pc::MouseButton::left, false);
  r.move(4000 * ms, 70, 70);
  r.key(5000 * ms, {27, 1});
  r.key(5500 * ms, {'a', 0});
  r.key(6000 * ms, {' ', 0});
  r.key(6100 * ms, {0, 75});
  r.key(6200 * ms, {7, 0});   // a code of one digit, written as two
  r.move(7000 * ms, 80, 80);  // the last position, however the session ends
  EXPECT_EQ(r.script(9000 * ms),
            "# Recorded by Trivanta: a session to play again with trivanta-headless.\n"
            "wait 1500\nmove 20 20\nwait 1000\nmove 40 40\nwait 500\ndown left\n"
            "wait 200\nmove 50 50\nwait 200\nmove 60 60\nwait 200\nup left\n"
            "wait 400\nmove 70 70\nwait 1000\nkey ESC\nwait 500\nkey a\nwait 500\nkey 32\n"
            "wait 100\nkey LEFT\nwait 100\nkey 07\nwait 800\nmove 80 80\nwait 2000\n");
}

// The session's end: a dump of the screen, when the program is still running then.
const char* const kEnd = "dump end.bin\n";

// Every session, recorded as a movie and played, takes the very same path: the same log to
// the millisecond, the same screens at the same moments, the same exit code. The movie's
// plain script form plays the same session too, up to its end (where the grace time of
// the harness comes again).
TEST(Recording, PlaysEverySessionAgain) {
  for (const auto& entry : fs::directory_iterator(E2E_DIR)) {
    ScratchDir dir;
    const std::string name = entry.path().stem();
    fs::create_directories("again");
    const int code = harness("original.txt", slurp(entry.path()) + kEnd,
                             "--log original.log --record recorded.movie");
    const std::string movie = slurp("recorded.movie");
    ASSERT_TRUE(movie.starts_with("trivanta-movie 1\n")) << name << ": " << slurp("stderr.txt");
    EXPECT_EQ(harness("recorded.movie", movie,
                      "--log again.log --out again --export-script exported.txt"),
              code)
        << name << ": " << slurp("stderr.txt");
    EXPECT_EQ(slurp("again.log"), slurp("original.log")) << name;
    ASSERT_TRUE(fs::exists("end.bin")) << name;
    EXPECT_EQ(slurp("again/end.bin"), slurp("end.bin")) << name;
    EXPECT_NE(movie.find(" mouse 1 "), std::string::npos) << name << ": a press was read";

    harness("exported.txt", slurp("exported.txt"), "--log exported.log --out again");
    std::vector<std::string> original = events_of(slurp("original.log")),
                             exported = events_of(slurp("exported.log"));
    ASSERT_FALSE(original.empty());
    original.pop_back();  // the exit, which may come after another grace time
    exported.resize(std::min(exported.size(), original.size()));
    EXPECT_EQ(exported, original) << name;
    EXPECT_EQ(slurp("again/end.bin"), slurp("end.bin")) << name << ": the exported script";
  }
}

// The pictures a GIF shows, each with its delay in hundredths of a second.
struct Animation {
  std::vector<Picture> frames;
  std::vector<int> delays;
  int width = 0, height = 0;
};

Animation read_gif(const std::string& path) {
  Animation a;
  int error = 0;
  GifFileType* gif = DGifOpenFileName(path.c_str(), &error);
  if (!gif || DGifSlurp(gif) != GIF_OK) return a;
  a.width = gif->SWidth;
  a.height = gif->SHeight;
  Picture canvas(static_cast<size_t>(a.width) * a.height, 0);
  for (int i = 0; i < gif->ImageCount; ++i) {
    const SavedImage& image = gif->SavedImages[i];
    const GifImageDesc& d = image.ImageDesc;
    const ColorMapObject* map = d.ColorMap ? d.ColorMap : gif->SColorMap;
    for (int y = 0; y < d.Height; ++y)
      for (int x = 0; x < d.Width; ++x) {
        const GifColorType c = map->Colors[image.RasterBits[y * d.Width + x]];
        canvas[(d.Top + y) * a.width + d.Left + x] = c.Red << 16 | c.Green << 8 | c.Blue;
      }
    GraphicsControlBlock control{};
    DGifSavedExtensionToGCB(gif, i, &control);
    a.frames.push_back(canvas);
    a.delays.push_back(control.DelayTime);
  }
  DGifCloseFile(gif, &error);
  return a;
}

// The name of the i-th shot (built by appending: GCC 12 warns wrongly of "s" + ... here).
std::string shot_name(int i) {
  std::string name = "s";
  name += std::to_string(i);
  name += ".png";
  return name;
}

// Through the intro's fade and into the dialog that waits after it, 4 s at 10 frames a
// second: the GIF holds each different picture once, for as long as it was shown, and its
// pictures are the screen as the harness's own shots show it at those moments.
TEST(Gif, FramesAreTheShotsOfTheirMomentsWithTheirDurations) {
  ScratchDir dir;
  constexpr int kFrom = 7000, kSamples = 40, kPeriod = 100;
  std::string script = "wait " + std::to_string(kFrom) + "\n";
  for (int i = 0; i < kSamples; ++i)
    script += "shot " + shot_name(i) + "\nwait " + std::to_string(kPeriod) + "\n";
  ASSERT_EQ(harness("fade.txt", script,
                    "--gif fade.gif --fps 10 --from 7000 --to " +
                        std::to_string(kFrom + kSamples * kPeriod)),
            3)
      << slurp("stderr.txt");
  // What the shots say: the runs of equal pictures.
  std::vector<Picture> expected;
  std::vector<int> delays;
  for (int i = 0; i < kSamples; ++i) {
    Picture shot = read_png(shot_name(i));
    ASSERT_EQ(shot.size(), 640u * 480u) << i;
    if (!expected.empty() && shot == expected.back()) {
      delays.back() += kPeriod / 10;
    } else {
      expected.push_back(shot);
      delays.push_back(kPeriod / 10);
    }
  }
  ASSERT_GT(expected.size(), 10u) << "the fade changes the picture";
  ASSERT_GT(*std::max_element(delays.begin(), delays.end()), 50) << "the dialog stays a while";
  const Animation gif = read_gif("fade.gif");
  EXPECT_EQ(gif.width, 640);
  EXPECT_EQ(gif.height, 480);
  ASSERT_EQ(gif.frames.size(), expected.size());
  EXPECT_EQ(gif.delays, delays);
  for (size_t i = 0; i < expected.size(); ++i) EXPECT_TRUE(gif.frames[i] == expected[i]) << i;
  EXPECT_TRUE(gif.frames.front() == read_png(shot_name(0)));
  EXPECT_TRUE(gif.frames.back() == read_png(shot_name(kSamples - 1)));

  // Enlarged: every pixel a square.
  ASSERT_EQ(harness("fade.txt", script, "--gif big.gif --scale 2 --from 7000 --to 7100"), 3);
  const Animation big = read_gif("big.gif");
  ASSERT_EQ(big.width, 1280);
  ASSERT_EQ(big.frames.size(), 1u);
  for (int y = 0; y < 480; y += 7)
    for (int x = 0; x < 640; x += 5)
      ASSERT_EQ(big.frames[0][(2 * y + 1) * 1280 + 2 * x + 1], expected[0][y * 640 + x]);
}

// Read back field by field: a GIF89a of the screen's size, played on by the NETSCAPE2.0
// block, each frame drawn over the last (nothing transparent, no waiting for input), the
// first the whole screen and each later one only the rectangle that changed. Each delay is
// the time between the rounded hundredths of its frame's start and of the next one's.
TEST(Gif, HeaderFieldsAndDelaysReadBack) {
  ScratchDir dir;
  std::vector<uint32_t> grey(640 * 480, 0xa8a8a8), dot = grey, line = grey;
  dot[200 * 640 + 100] = 0xff0000;
  for (int x = 10; x < 30; ++x) line[5 * 640 + x] = 0x0000ff;
  headless::GifWriter writer;
  writer.open(::open("t.gif", O_WRONLY | O_CREAT | O_TRUNC, 0644), 1, "t.gif");
  writer.frame(6000, grey);           // 0.6 hundredths: the first frame starts at 1
  writer.frame(16000, dot);           // 1.6 hundredths: the second frame starts at 2
  writer.frame(34000, line);          // 3.4: at 3
  ASSERT_TRUE(writer.finish(55000));  // 5.5: the last frame ends at 6
  ASSERT_EQ(writer.frames_written(), 3);
  EXPECT_EQ(slurp("t.gif").substr(0, 6), "GIF89a");

  int code = 0;
  GifFileType* gif = DGifOpenFileName("t.gif", &code);
  ASSERT_NE(gif, nullptr);
  ASSERT_EQ(DGifSlurp(gif), GIF_OK);
  EXPECT_EQ(gif->SWidth, 640);
  EXPECT_EQ(gif->SHeight, 480);
  EXPECT_EQ(gif->SColorMap, nullptr) << "each frame has a palette of its own";
  ASSERT_EQ(gif->ImageCount, 3);
  const SavedImage& first = gif->SavedImages[0];
  bool loops = false;
  for (int i = 0; i + 1 < first.ExtensionBlockCount; ++i) {
    const ExtensionBlock& b = first.ExtensionBlocks[i];
    if (b.Function == APPLICATION_EXT_FUNC_CODE && b.ByteCount == 11 &&
        std::memcmp(b.Bytes, "NETSCAPE2.0", 11) == 0) {
      const ExtensionBlock& count = first.ExtensionBlocks[i + 1];
      loops = count.ByteCount == 3 && count.Bytes[0] == 1;
    }
  }
  EXPECT_TRUE(loops) << "the NETSCAPE2.0 block before the first frame";
  struct Frame {
    int left, top, width, height, delay;
  };
  const Frame want[] = {{0, 0, 640, 480, 1}, {100, 200, 1, 1, 1}, {10, 5, 91, 196, 3}};
  for (int i = 0; i < 3; ++i) {
    SCOPED_TRACE(i);
    const GifImageDesc& d = gif->SavedImages[i].ImageDesc;
    EXPECT_EQ(d.Left, want[i].left);
    EXPECT_EQ(d.Top, want[i].top);
    EXPECT_EQ(d.Width, want[i].width);
    EXPECT_EQ(d.Height, want[i].height);
    EXPECT_FALSE(d.Interlace);
    ASSERT_NE(d.ColorMap, nullptr);
    GraphicsControlBlock control{};
    ASSERT_EQ(DGifSavedExtensionToGCB(gif, i, &control), GIF_OK);
    EXPECT_EQ(control.DelayTime, want[i].delay);
    EXPECT_EQ(control.DisposalMode, DISPOSE_DO_NOT);
    EXPECT_EQ(control.TransparentColor, NO_TRANSPARENT_COLOR);
    EXPECT_FALSE(control.UserInputFlag);
  }
  DGifCloseFile(gif, &code);
  const Animation a = read_gif("t.gif");
  ASSERT_EQ(a.frames.size(), 3u);
  EXPECT_TRUE(a.frames[0] == grey);
  EXPECT_TRUE(a.frames[1] == dot);
  std::vector<uint32_t> both = line;
  both[200 * 640 + 100] = 0xa8a8a8;  // the second change's rectangle covers the dot again
  EXPECT_TRUE(a.frames[2] == both);
}

// With --code, the code panel stands at the screen's right: the screen's part of each
// frame is the GIF's without it, and an insertion's lines light one after another, a
// third of a second apart, and the last stays.
TEST(Gif, WithTheCodeThePanelLightsTheInsertionsLinesBesideTheScreen) {
  ScratchDir dir;
  const std::string script =
      "wait 11000\nclick 280 197\nwait 300\nclick 72 442\nwait 200\nclick 300 200\nwait 3000\n";
  ASSERT_EQ(harness("k.txt", script, "--gif code.gif --code --from 11000 --log log.txt"), 3)
      << slurp("stderr.txt");
  ASSERT_EQ(harness("k.txt", script, "--gif plain.gif --from 11000 --log plain.txt"), 3);
  EXPECT_EQ(slurp("plain.txt").find(" code "), std::string::npos) << "only when asked";
  EXPECT_NE(slurp("log.txt").find(" code sencilla-insertar 14 n=K\n"), std::string::npos);

  const host::PanelSize panel = host::code_panel_size(host::program_code("es"));
  const Animation gif = read_gif("code.gif"), plain = read_gif("plain.gif");
  ASSERT_EQ(gif.width, 640 + panel.width);
  ASSERT_EQ(gif.height, std::max(480, panel.height));
  ASSERT_FALSE(plain.frames.empty());
  for (int y = 0; y < 480; ++y)
    ASSERT_TRUE(std::equal(plain.frames.back().begin() + y * 640,
                           plain.frames.back().begin() + (y + 1) * 640,
                           gif.frames.back().begin() + y * gif.width))
        << "row " << y;
  // The lit line of each frame, by its band's colour at the panel's right edge, and how
  // long (in hundredths) it stays lit.
  auto lit_line = [&](const Picture& frame) {
    const int x = 640 + panel.width - host::kPanelMargin - 1;
    for (int n = 1; n <= 40; ++n) {
      const int y = host::kPanelMargin + n * host::kPanelCharHeight + 1;
      if (y < gif.height && frame[y * gif.width + x] == 0xFFFF55) return n;
    }
    return 0;
  };
  std::vector<int> lines, lasting;
  for (size_t i = 0; i < gif.frames.size(); ++i) {
    const int n = lit_line(gif.frames[i]);
    if (lines.empty() || n != lines.back()) {
      lines.push_back(n);
      lasting.push_back(0);
    }
    lasting.back() += gif.delays[i];
  }
  EXPECT_EQ(lines, (std::vector<int>{0, 1, 2, 7, 8, 9, 14}));
  for (size_t i = 1; i + 1 < lasting.size(); ++i)
    EXPECT_NEAR(lasting[i], 33, 7) << "line " << lines[i] << ": at the host's pace";
  EXPECT_GT(lasting.back(), 100) << "the last line stays";
}

// Every field of a written WAV's header: 16-bit mono PCM at the rate asked for, the sizes
// those of the samples written.
TEST(Wav, HeaderFieldsReadBack) {
  ScratchDir dir;
  for (int rate : {44100, 22050}) {
    SCOPED_TRACE(rate);
    std::FILE* file = std::fopen("h.wav", "wb");
    headless::write_wav(file, {{0, host::events::Tone{440}, 0}}, 1500000, rate);
    ASSERT_EQ(std::fclose(file), 0);
    const std::string wav = slurp("h.wav");
    auto u16 = [&](size_t at) {
      return unsigned(static_cast<unsigned char>(wav[at])) |
             unsigned(static_cast<unsigned char>(wav[at + 1])) << 8;
    };
    auto u32 = [&](size_t at) { return u16(at) | u16(at + 2) << 16; };
    const unsigned samples = rate * 3 / 2;
    ASSERT_EQ(wav.size(), 44u + 2 * samples);
    EXPECT_EQ(wav.substr(0, 4), "RIFF");
    EXPECT_EQ(u32(4), wav.size() - 8);
    EXPECT_EQ(wav.substr(8, 8), "WAVEfmt ");
    EXPECT_EQ(u32(16), 16u) << "the format chunk's size";
    EXPECT_EQ(u16(20), 1u) << "PCM";
    EXPECT_EQ(u16(22), 1u) << "one channel";
    EXPECT_EQ(u32(24), unsigned(rate)) << "samples a second";
    EXPECT_EQ(u32(28), 2u * rate) << "bytes a second";
    EXPECT_EQ(u16(32), 2u) << "bytes a sample";
    EXPECT_EQ(u16(34), 16u) << "bits a sample";
    EXPECT_EQ(wav.substr(36, 4), "data");
    EXPECT_EQ(u32(40), 2 * samples);
  }
}

// A tone at moments between milliseconds sounds from the sample of its moment, and fades
// out over the millisecond after the sample of its end.
TEST(Wav, ATonePlaysFromTheSampleOfItsMoment) {
  ScratchDir dir;
  constexpr double kRate = 44100;
  const std::vector<headless::LoggedEvent> events = {
      {1234, host::events::Tone{440}, 1234567},
      {1334, host::events::Silence{}, 1334567},
  };
  std::FILE* file = std::fopen("tone.wav", "wb");
  headless::write_wav(file, events, 2000000);
  ASSERT_EQ(std::fclose(file), 0);
  const std::string wav = slurp("tone.wav");
  std::vector<int16_t> samples((wav.size() - 44) / 2);
  std::memcpy(samples.data(), wav.data() + 44, samples.size() * 2);
  long first = -1, last = -1;
  for (long i = 0; i < static_cast<long>(samples.size()); ++i)
    if (samples[i] != 0) {
      if (first < 0) first = i;
      last = i;
    }
  EXPECT_NEAR(first, 1.234567 * kRate, 1.5);
  EXPECT_NEAR(last, 1.334567 * kRate + kRate / 1000 - 1, 1.5) << "the fade's last sample";
}

// A WAV file's sizes are 32-bit: the longest sound it holds has both its sizes in range,
// one sample more is refused, and a refused sound writes not a byte.
TEST(Wav, TheLongestSoundFitsItsSizesAndALongerOneIsRefused) {
  auto u32 = [](const auto& h, size_t at) {
    return uint64_t(h[at]) | uint64_t(h[at + 1]) << 8 | uint64_t(h[at + 2]) << 16 |
           uint64_t(h[at + 3]) << 24;
  };
  const auto longest = headless::wav_header(headless::kWavMaxSamples);
  EXPECT_EQ(u32(longest, 40), 2 * headless::kWavMaxSamples);      // data
  EXPECT_EQ(u32(longest, 4), 2 * headless::kWavMaxSamples + 36);  // RIFF, the file less 8
  EXPECT_LE(2 * (headless::kWavMaxSamples + 1) + 36, uint64_t{UINT32_MAX} + 1)
      << "one sample more would not fit";
  EXPECT_GT(2 * (headless::kWavMaxSamples + 1) + 36, uint64_t{UINT32_MAX});
  const uint64_t limit = headless::wav_limit_us();
  EXPECT_EQ(headless::wav_samples(limit - 1), headless::kWavMaxSamples);
  EXPECT_EQ(headless::wav_too_long(limit - 1), "");
  EXPECT_NE(headless::wav_too_long(limit).find("13 h 31 min 35 s"), std::string::npos);

  ScratchDir dir;
  std::FILE* file = std::fopen("long.wav", "wb");
  try {
    headless::write_wav(file, {}, limit);
    ADD_FAILURE() << "a sound too long for the format was written";
  } catch (const host::Failure& refused) {
    EXPECT_NE(std::string(refused.what()).find("no cabe en un archivo WAV"), std::string::npos)
        << refused.what();
  }
  ASSERT_EQ(std::fclose(file), 0);
  EXPECT_EQ(fs::file_size("long.wav"), 0u);
}

// The intro's tones in the WAV: each sound starts at the moment of its first tone event
// and lasts to the sample until its silence event, and a millisecond of fading out.
TEST(Wav, TonesStartAndStopAtTheSamplesOfTheirEvents) {
  ScratchDir dir;
  ASSERT_EQ(harness("intro.txt", "wait 3000\n", "--wav intro.wav --log intro.log --grace 0"), 3);
  const std::string wav = slurp("intro.wav");
  ASSERT_GT(wav.size(), 44u);
  ASSERT_EQ(wav.substr(0, 4), "RIFF");
  ASSERT_EQ(wav.substr(8, 8), "WAVEfmt ");
  std::vector<int16_t> samples((wav.size() - 44) / 2);
  std::memcpy(samples.data(), wav.data() + 44, samples.size() * 2);
  constexpr double kRate = 44100;
  EXPECT_GE(static_cast<double>(samples.size()), 3.0 * kRate) << "to the session's end";
  // The log's sounds: from a tone after silence to the next silence.
  std::vector<std::pair<double, double>> sounds;
  std::istringstream log(slurp("intro.log"));
  bool sounding = false;
  long ms;
  for (std::string what; log >> ms && std::getline(log, what);) {
    if (what.starts_with(" tone") && !sounding) sounds.push_back({ms / 1000.0, 0});
    if (what.starts_with(" tone")) sounding = true;
    if (what == " silence" && sounding) {
      sounds.back().second = ms / 1000.0;
      sounding = false;
    }
  }
  ASSERT_GT(sounds.size(), 10u);
  // The WAV's sounds: runs of non-zero samples.
  std::vector<std::pair<long, long>> heard;
  for (long i = 0; i < static_cast<long>(samples.size()); ++i) {
    if (samples[i] == 0) continue;
    if (heard.empty() || i - heard.back().second > 100)
      heard.push_back({i, i});
    else
      heard.back().second = i;
  }
  ASSERT_EQ(heard.size(), sounds.size());
  sounds.pop_back();  // the last one is cut short where the harness stopped the program
  // The log has whole milliseconds: a sound starts within the millisecond its line says,
  // and lasts what the log says plus its millisecond of fading out, to a sample at either
  // end (where the fade is at its faintest, a sample of the band-limited wave may be 0).
  for (size_t i = 0; i < sounds.size(); ++i) {
    const double start = heard[i].first / kRate;
    EXPECT_GE(start, sounds[i].first - 1 / kRate) << "sound " << i;
    EXPECT_LT(start, sounds[i].first + 0.001 + 1 / kRate) << "sound " << i;
    const double length = static_cast<double>(heard[i].second - heard[i].first);
    EXPECT_NEAR(length, (sounds[i].second - sounds[i].first) * kRate + kRate / 1000, 2.5)
        << "sound " << i << " lasts";
  }
}

}  // namespace
