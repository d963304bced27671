// A session as an animated GIF: the screen as shown (the DAC as it was, so fades show, and
// the pointer) sampled in virtual time. A frame is written only when the picture changed,
// as the rectangle that changed, with its own palette of the colours in it; its delay is
// the virtual time until the next change, so the animation keeps the session's pace.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "host/frame.h"

struct GifFileType;

namespace headless {

class GifWriter {
 public:
  GifWriter() = default;
  ~GifWriter();
  GifWriter(const GifWriter&) = delete;
  GifWriter& operator=(const GifWriter&) = delete;

  // Writes into `fd`, which it then owns; frames are `width` x `height` pixels, each of
  // which becomes `scale` x `scale` pixels. Throws host::Failure (exit code 2, naming
  // `path`) when it cannot be begun.
  void open(int fd, int scale, const std::string& path, int width = host::kFrameWidth,
            int height = host::kFrameHeight);
  // The picture shown at `us` (width x height 0xRRGGBB pixels); frames come in time order.
  void frame(uint64_t us, const std::vector<uint32_t>& rgb);
  // The last picture lasts until `end_us`; the file is complete. False when writing failed.
  bool finish(uint64_t end_us);

  int frames_written() const { return frames_; }
  // False once a write has failed.
  bool ok() const { return ok_; }

 private:
  bool write_pending(uint64_t until_us);

  GifFileType* gif_ = nullptr;
  int scale_ = 1;
  int width_ = host::kFrameWidth, height_ = host::kFrameHeight;
  bool ok_ = true;
  int frames_ = 0;
  std::vector<uint32_t> shown_;    // the picture as the file shows it so far
  std::vector<uint32_t> pending_;  // the newest picture, waiting to know its delay
  uint64_t pending_us_ = 0;
  uint64_t written_cs_ = 0;  // the file's time after its last frame, in hundredths
};

}  // namespace headless
