#include "hosts/headless/gif_writer.h"

#include <fcntl.h>
#include <gif_lib.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstring>

#include "host/failure.h"
#include "host/frame.h"
#include "host/words.h"

namespace headless {

namespace {
struct Rect {
  int left = INT32_MAX, top = INT32_MAX, right = -1, bottom = -1;  // inclusive; empty at first
  bool empty() const { return right < left; }
};

// Where `now` differs from `before` (everything when there is no before): the rows first,
// a row at a time, then the columns within them.
Rect changed(const std::vector<uint32_t>& before, const std::vector<uint32_t>& now, int width,
             int height) {
  if (before.empty()) return {0, 0, width - 1, height - 1};
  auto row_differs = [&](int y) {
    return !std::equal(now.begin() + y * width, now.begin() + (y + 1) * width,
                       before.begin() + y * width);
  };
  Rect r;
  for (int y = 0; y < height; ++y) {
    if (!row_differs(y)) continue;
    r.top = std::min(r.top, y);
    r.bottom = y;
    const uint32_t* a = &before[y * width];
    const uint32_t* b = &now[y * width];
    int x = 0;
    while (a[x] == b[x]) ++x;
    r.left = std::min(r.left, x);
    x = width - 1;
    while (a[x] == b[x]) --x;
    r.right = std::max(r.right, x);
  }
  return r;
}

// The pixels of a rectangle as indices into a palette of the colours in it, in the order
// they come (a picture has few colours, and runs of one).
void index_colours(const std::vector<uint32_t>& rgb, int width, const Rect& r,
                   std::vector<uint32_t>& palette, std::vector<GifPixelType>& indices) {
  palette.clear();
  indices.clear();
  uint32_t last = 0;
  GifPixelType last_index = 0;
  for (int y = r.top; y <= r.bottom; ++y)
    for (int x = r.left; x <= r.right; ++x) {
      const uint32_t c = rgb[y * width + x];
      if (palette.empty() || c != last) {
        auto found = std::find(palette.begin(), palette.end(), c);
        if (found == palette.end()) found = palette.insert(palette.end(), c);
        last = c;
        last_index = static_cast<GifPixelType>(found - palette.begin());
      }
      indices.push_back(last_index);
    }
}
}  // namespace

GifWriter::~GifWriter() {
  if (gif_) EGifCloseFile(gif_, nullptr);
}

void GifWriter::open(int fd, int scale, const std::string& path, int width, int height) {
  auto cannot_write = [&](const char* why) {
    return host::Failure(2, host::cannot_write(path) + ": " + why);
  };
  if (fd < 0) throw cannot_write(host::why_failed(errno).c_str());
  int code = 0;
  gif_ = EGifOpenFileHandle(fd, &code);
  if (!gif_) {
    ::close(fd);
    throw cannot_write(GifErrorString(code));
  }
  scale_ = scale;
  width_ = width;
  height_ = height;
  EGifSetGifVersion(gif_, true);
  if (EGifPutScreenDesc(gif_, width * scale, height * scale, 8, 0, nullptr) == GIF_ERROR)
    throw cannot_write(GifErrorString(gif_->Error));
  // Played once through; a viewer that loops starts it again.
  static const GifByteType kLoop[] = {1, 0, 0};
  ok_ = EGifPutExtensionLeader(gif_, APPLICATION_EXT_FUNC_CODE) != GIF_ERROR &&
        EGifPutExtensionBlock(gif_, 11, "NETSCAPE2.0") != GIF_ERROR &&
        EGifPutExtensionBlock(gif_, 3, kLoop) != GIF_ERROR &&
        EGifPutExtensionTrailer(gif_) != GIF_ERROR;
  if (!ok_) throw cannot_write(GifErrorString(gif_->Error));
}

void GifWriter::frame(uint64_t us, const std::vector<uint32_t>& rgb) {
  if (!pending_.empty() && rgb == pending_) return;  // the same picture goes on
  if (!pending_.empty()) write_pending(us);
  pending_ = rgb;
  pending_us_ = us;
}

bool GifWriter::finish(uint64_t end_us) {
  if (!pending_.empty()) write_pending(std::max(end_us, pending_us_));
  pending_.clear();
  int code = 0;
  if (EGifCloseFile(gif_, &code) == GIF_ERROR) ok_ = false;
  gif_ = nullptr;
  return ok_;
}

bool GifWriter::write_pending(uint64_t until_us) {
  if (!ok_) return false;
  // Delays in hundredths of a second, each from the rounded start of its frame, so that
  // they add up to the session's time.
  const uint64_t until_cs = (until_us + 5000) / 10000;
  const uint64_t start_cs = std::max(written_cs_, (pending_us_ + 5000) / 10000);
  const int delay =
      static_cast<int>(std::min<uint64_t>(until_cs - std::min(until_cs, start_cs), 65535));
  Rect r = changed(shown_, pending_, width_, height_);
  if (r.empty()) r = {0, 0, 0, 0};  // the same picture again after a different one in between
  // The colours of the rectangle, in a palette of its own.
  std::vector<uint32_t> palette;
  std::vector<GifPixelType> indices;
  index_colours(pending_, width_, r, palette, indices);
  int colours = 2;
  while (colours < static_cast<int>(palette.size())) colours *= 2;
  ColorMapObject* map = GifMakeMapObject(colours, nullptr);
  for (int n = 0; n < colours; ++n) {
    const uint32_t c = n < static_cast<int>(palette.size()) ? palette[n] : 0;
    map->Colors[n] = {static_cast<GifByteType>(c >> 16), static_cast<GifByteType>(c >> 8),
                      static_cast<GifByteType>(c)};
  }

  GraphicsControlBlock control{};
  control.DisposalMode = DISPOSE_DO_NOT;  // the next frame is drawn over this one
  control.DelayTime = delay;
  control.TransparentColor = NO_TRANSPARENT_COLOR;
  GifByteType extension[4];
  const size_t length = EGifGCBToExtension(&control, extension);
  const int w = (r.right - r.left + 1) * scale_, h = (r.bottom - r.top + 1) * scale_;
  ok_ = EGifPutExtension(gif_, GRAPHICS_EXT_FUNC_CODE, static_cast<int>(length), extension) !=
            GIF_ERROR &&
        EGifPutImageDesc(gif_, r.left * scale_, r.top * scale_, w, h, false, map) != GIF_ERROR;
  const int width = r.right - r.left + 1;
  std::vector<GifPixelType> line(static_cast<size_t>(w));
  for (int y = 0; ok_ && y <= r.bottom - r.top; ++y) {
    const GifPixelType* row = &indices[static_cast<size_t>(y) * width];
    if (scale_ == 1) {
      std::copy_n(row, width, line.begin());
    } else {
      for (int x = 0; x < width; ++x) std::fill_n(line.begin() + x * scale_, scale_, row[x]);
    }
    for (int copy = 0; ok_ && copy < scale_; ++copy)
      ok_ = EGifPutLine(gif_, line.data(), w) != GIF_ERROR;
  }
  GifFreeMapObject(map);
  shown_.swap(pending_);  // the next frame() puts the new picture into pending_
  written_cs_ = start_cs + delay;
  ++frames_;
  return ok_;
}

}  // namespace headless
